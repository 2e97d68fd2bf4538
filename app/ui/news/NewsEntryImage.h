#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/ui/behaviours/IUIBehaviourComponent.h"
#include "app/ui/elements/UI_DownloadedTexture.h"
#include "app/ui/news/NewsEntry.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"

namespace trelvik {

// The picture of a news entry: the downloaded texture on its own object shows
// the image link of the entry above it, following every change of the entry
// while its screen is open.
class NewsEntryImage : public ComplexComponent, public IUIBehaviourComponent {
public:
    UIBehaviour* GetUIBehaviour() const override { return _uiBehaviour.Get(); }
    void SetUIBehaviour(UIBehaviour* behaviour) override { _uiBehaviour = engine::RefTo(behaviour); }
    void Activate() override;
    void Deactivate() override;

private:
    void UpdateView();
    UI_DownloadedTexture* Texture() const;
    NewsEntry* Entry() const;

    engine::Ref<UIBehaviour> _uiBehaviour;
    engine::ScopedSubscription _entryUpdated;
};

}  // namespace trelvik
