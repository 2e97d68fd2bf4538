/*
 * Sends an activation straight to the base state or, when this state is already the main one,
 * through the Reopen routine, which spreads the change over several frames. The new record is
 * moved along through Activate and Reopen until the base activation takes it over.
 */
#include "app/ui/generic/UIGenericScreenState.h"

#include "app/ui/TR_UISystem.h"
#include "app/ui/behaviours/IUIBehaviourComponent.h"
#include "app/ui/behaviours/UIBehaviour.h"

namespace trelvik {

void RefreshViews(UIBehaviour& behaviour) {
    // The search also finds views that belong to another behaviour nested below this one; the
    // comparison leaves those out.
    for (auto* view : behaviour.Object().GetComponentsInChildren<IUIBehaviourComponent>(true))
        if (view->GetUIBehaviour() == &behaviour) view->TryActivate();
}

void UIGenericScreenState::Activate(GenericScreenOpenData data, bool onBack) {
    auto* system = TR_UISystem::Instance();
    if (!system || system->MainState() != this) {
        UIStateWithData<GenericScreenOpenData>::Activate(std::move(data), onBack);
        return;
    }
    engine::Component* owner = Behaviour();
    if (!owner) owner = system;
    owner->GetWorld().Routines().Start(Reopen(std::move(data), onBack), owner);
}

engine::Routine UIGenericScreenState::Reopen(GenericScreenOpenData data, bool onBack) {
    auto* system = TR_UISystem::Instance();
    if (!system) co_return;
    // Something else is active over this screen, so that is closed a frame before going back.
    if (system->ActiveState() != this) {
        system->CloseAllPopups();
        co_await engine::NextFrame();
    }
    system->OnBack();
    co_await engine::NextFrame();

    if (system->ActiveState() != this) {
        UIStateWithData<GenericScreenOpenData>::Activate(std::move(data), onBack);
        co_return;
    }
    // Still shown: the activation below changes no state, so the record is
    // swapped here and the views are told.
    auto* behaviour = Behaviour();
    // Taken out before the activation below replaces the record, and so that a later close of the
    // screen cannot run it again.
    if (auto replaced = std::exchange(Data.onClose, nullptr)) {
        if (behaviour)
            behaviour->GetWorld().Routines().Delay(0, std::move(replaced), behaviour);
        else
            replaced();
    }
    UIStateWithData<GenericScreenOpenData>::Activate(std::move(data), onBack);
    if (behaviour && system->ActiveState() == this) RefreshViews(*behaviour);
}

}  // namespace trelvik
