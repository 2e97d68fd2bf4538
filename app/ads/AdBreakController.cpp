/*
 * The overlay's text, icon and button are rewritten from the one current state, whenever that
 * state or its text key changes. SetState does not make the overlay visible; Show does, so
 * announcing an ad takes both calls. At most one delayed hide is pending, and it is dropped by a
 * newly accepted state, by Hide and by destruction.
 */
#include "app/ads/AdBreakController.h"

#include <utility>

#include "app/core/localization/LocalizationSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace trelvik {

std::vector<std::string> AdBreakController::GetKeys() {
    auto* localization = LocalizationSystem::Instance();
    return localization ? localization->GetKeys() : std::vector<std::string>{};
}

void AdBreakController::SetKey(std::string& field, std::string key, AdBreakState state) {
    if (field == key) return;
    field = std::move(key);
    if (_state == state) ApplyLook();
}

void AdBreakController::SetState(AdBreakState state) {
    if (state == AdBreakState::AdNotAvailable && !_shown) return;
    // A hide left from an earlier refusal would otherwise close the overlay in the middle of the
    // new state.
    CancelHide();
    _state = state;
    ApplyLook();
    if (state == AdBreakState::AdNotAvailable) {
        _hideLater = GetWorld().Routines().Delay(kNotAvailableSeconds, [this] {
            // The handle is cleared first, so that the CancelHide inside Hide does not kill the
            // routine that is running it.
            _hideLater = {};
            Hide();
        }, this);
    }
}

void AdBreakController::ApplyLook() {
    const std::string* key = &_adBreakText;
    const std::string* sprite = &_adBreakIcon;
    bool interactable = false;
    if (_state == AdBreakState::AfterAd) {
        key = &_adRewardsText;
        sprite = &_adRewardsIcon;
        interactable = true;
    } else if (_state == AdBreakState::AdNotAvailable) {
        key = &_adNotAvailableText;
        sprite = &_adNotAvailableIcon;
        interactable = true;
    }
    if (auto* text = _text.Get()) text->text = LocalizationSystem::Localize(*key, TextCase::AsIs);
    if (auto* icon = _icon.Get()) icon->sprite = *sprite;
    if (auto* button = _button.Get()) button->interactable = interactable;
}

void AdBreakController::Show() {
    _shown = true;
    Object().SetActive(true);
}

void AdBreakController::Hide() {
    ++_hideCalls;
    CancelHide();
    _shown = false;
    Object().SetActive(false);
}

void AdBreakController::CancelHide() {
    if (_hideLater.IsValid()) GetWorld().Routines().Kill(_hideLater);
    _hideLater = {};
}

void AdBreakController::OnDestroy() {
    CancelHide();
}

}  // namespace trelvik
