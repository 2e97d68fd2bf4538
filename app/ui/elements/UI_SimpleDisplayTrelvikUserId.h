#pragma once

#include "app/ui/behaviours/IUIBehaviourComponent.h"
#include "app/ui/elements/ComponentGetter.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace trelvik {

// Shows the service's user id in its label when its screen opens; opened
// before the storage system is ready, it shows the id as soon as storage
// initialises. Without an id the label is empty.
class UI_SimpleDisplayTrelvikUserId : public ComponentGetter<engine::Text>, public IUIBehaviourComponent {
public:
    UIBehaviour* GetUIBehaviour() const override { return _uiBehaviour.Get(); }
    void SetUIBehaviour(UIBehaviour* behaviour) override;
    void Activate() override;
    void Deactivate() override;

private:
    void UpdateText();

    bool _subscribed = false;
    engine::ScopedSubscription _storageInitialized;
    engine::Ref<UIBehaviour> _uiBehaviour;
};

}  // namespace trelvik
