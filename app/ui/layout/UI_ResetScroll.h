#pragma once

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ScrollRect.h"

namespace trelvik {

// Brings the scroll view of its object back to the top whenever its screen
// opens.
class UI_ResetScroll : public UIBehaviourComponent {
public:
    void Activate() override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::ScrollRect> _scrollRect;
};

}  // namespace trelvik
