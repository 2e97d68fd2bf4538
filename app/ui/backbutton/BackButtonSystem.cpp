/*
 * Turns a press of the back key into at most one action: the click of the topmost pressable
 * button, or the quit popup when no button qualifies and the home state is active. The buttons
 * subscribe themselves, and the list holds refs, so a destroyed button drops out of the results
 * even before it is removed.
 */
#include "app/ui/backbutton/BackButtonSystem.h"

#include <algorithm>

#include "app/ui/TR_UISystem.h"
#include "app/ui/backbutton/BackButtonObject.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/states/UIStatePopup.h"
#include "engine/ui/Canvas.h"

namespace trelvik {

namespace {
// The sorting order of the canvas on the button's owning behaviour.
int SortingOrderOf(const BackButtonObject& button) {
    // A button without a behaviour, or whose behaviour has no canvas, ranks as order 0.
    auto* behaviour = button.GetUIBehaviour();
    auto* canvas = behaviour ? behaviour->Object().GetComponent<engine::Canvas>() : nullptr;
    return canvas ? canvas->sortingOrder : 0;
}
}  // namespace

void BackButtonSystem::Update() {
    if (GetWorld().GetInput().BackKeyPressed()) Check();
}

void BackButtonSystem::Check() {
    // A separate list, so a press that closes a screen and changes the subscriptions does not
    // disturb it.
    std::vector<BackButtonObject*> pressable;
    for (auto* button : SubscribedBackButtons())
        if (button->CanBePressed()) pressable.push_back(button);
    // Descending and stable: orders 0, 10, 10 become 10, 10, 0, and the 10 that subscribed earlier
    // comes first.
    std::stable_sort(pressable.begin(), pressable.end(), [](const BackButtonObject* a, const BackButtonObject* b) {
        return SortingOrderOf(*a) > SortingOrderOf(*b);
    });
    if (!pressable.empty()) {
        // This uses up the key press even when Press declines; neither the next button nor the
        // quit popup is tried.
        pressable.front()->Press();
        return;
    }
    auto* system = TR_UISystem::Instance();
    if (system && _homeState && system->ActiveState() == _homeState) AskQuit();
}

void BackButtonSystem::AskQuit() {
    if (_closePopup) _closePopup->Activate(false);
}

void BackButtonSystem::Subscribe(BackButtonObject* button) {
    if (!button) return;
    for (const auto& known : _subscribedBackButtons)
        if (known.Get() == button) return;
    _subscribedBackButtons.push_back(engine::RefTo(button));
}

void BackButtonSystem::Unsubscribe(const BackButtonObject* button) {
    // Entries whose button is gone are swept out on the same pass.
    std::erase_if(_subscribedBackButtons,
                  [button](const engine::Ref<BackButtonObject>& known) { return !known || known.Get() == button; });
}

std::vector<BackButtonObject*> BackButtonSystem::SubscribedBackButtons() const {
    std::vector<BackButtonObject*> live;
    for (const auto& known : _subscribedBackButtons)
        if (auto* button = known.Get()) live.push_back(button);
    return live;
}

}  // namespace trelvik
