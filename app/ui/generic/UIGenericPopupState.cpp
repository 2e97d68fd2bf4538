#include "app/ui/generic/UIGenericPopupState.h"

#include "app/ui/TR_UISystem.h"
#include "app/ui/behaviours/UIBehaviour.h"

namespace trelvik {

void UIGenericPopupState::Activate(GenericPopupOpenData data, bool onBack) {
    auto* system = TR_UISystem::Instance();
    if (!system || system->ActiveState() != this) {
        UIStatePopupWithData<GenericPopupOpenData>::Activate(std::move(data), onBack);
        return;
    }
    system->OnBack();
    engine::Component* owner = Behaviour();
    if (!owner) owner = system;
    owner->GetWorld().Routines().Start(ActivateNextFrame(std::move(data), onBack), owner);
}

engine::Routine UIGenericPopupState::ActivateNextFrame(GenericPopupOpenData data, bool onBack) {
    co_await engine::NextFrame();
    // Through the full opening again: should another message have taken the
    // popup meanwhile, it is closed the same way.
    Activate(std::move(data), onBack);
}

}  // namespace trelvik
