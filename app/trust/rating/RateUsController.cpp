/*
 * Runs the picker of a rate popup. Activation chooses between the star row and the single button
 * and links the stars to the controller. A star's tap then goes to the controller, which lights
 * the row and starts a delayed rating, while the single button calls the rating system directly.
 */
#include "app/trust/rating/RateUsController.h"

#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/trust/AppRateSystem.h"

namespace trelvik {

engine::Image* UI_RateButton::Image() {
    if (!_image) _image = engine::RefTo(Object().GetComponent<engine::Image>());
    return _image.Get();
}

void UI_RateButton::SetSelected(bool selected) {
    if (auto* image = Image()) image->sprite = selected ? _selectedSprite : _defaultSprite;
}

bool UI_RateButton::IsSelected() const {
    // Reads the stored reference without a lookup; while it is unset, the star counts as not
    // selected.
    auto* image = _image.Get();
    return image && image->sprite == _selectedSprite;
}

void UI_RateButton::OnButtonClick() {
    if (auto* controller = _controller.Get()) controller->OnRateButtonClicked(_stars);
}

void UI_RateButton_iOS::OnButtonClick() {
    if (auto* rate = AppRateSystem::Instance()) rate->ContinueReviewFlowBySource();
}

void RateUsController::Activate() {
    UIBehaviourComponent::Activate();
    auto* config = TR_RemoteConfigSystem::Instance();
    // Without a configuration system the single button is shown.
    const bool stars = config && config->rate_popup_stars_enabled.value;
    if (auto* row = _androidContainer.Get()) row->SetActive(stars);
    if (auto* single = _iosContainer.Get()) single->SetActive(!stars);
    if (!stars) return;
    for (auto& ref : _rateButtons) {
        if (auto* button = ref.Get()) {
            button->SetController(this);
            button->SetSelected(false);
        }
    }
}

void RateUsController::OnRateButtonClicked(int stars) {
    // A tap on 3 lights 1 to 3 and turns off 4 and 5.
    for (auto& ref : _rateButtons)
        if (auto* button = ref.Get()) button->SetSelected(button->_stars <= stars);
    if (_pendingRating) StopRoutine(*_pendingRating);
    _pendingRating = StartRoutine(RateAfterDelay(engine::RefTo(this), stars));
}

// Holds a reference to the controller, which may be gone after the wait; then no rating is sent.
engine::Routine RateUsController::RateAfterDelay(engine::Ref<RateUsController> self, int stars) {
    co_await engine::WaitSeconds(AppRateSystem::kStarsDelaySeconds);
    auto* live = self.Get();
    if (!live) co_return;
    live->_pendingRating.reset();
    if (auto* rate = AppRateSystem::Instance()) rate->OnAppReviewStars(stars, live->_isStoreReview);
}

}  // namespace trelvik
