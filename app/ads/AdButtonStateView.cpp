/*
 * The look is a choice between three scene objects, made from the special offer's current state.
 * Connect subscribes to state changes and applies the present state at once, so a newly connected
 * offer needs no change event to be shown. Following runs on enable and on each update, and
 * disabling or destroying the view drops the subscription.
 */
#include "app/ads/AdButtonStateView.h"

#include "app/ads/specialoffer/AdSpecialOfferService.h"

namespace trelvik {

namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (auto* target = object.Get()) target->SetActive(shown);
}

}  // namespace

bool AdButtonStateView::OfferIsActive() {
    auto* offer = AdSpecialOfferService::Instance();
    if (!offer) return false;
    const auto state = offer->CurrentState();
    return state == AdDisplayState::Active || state == AdDisplayState::NotReady;
}

void AdButtonStateView::Awake() {
    ComplexComponent::Awake();
    SetLoadingState(false);
}

void AdButtonStateView::OnEnable() { _offer.Follow(); }

void AdButtonStateView::Update() { _offer.Follow(); }

void AdButtonStateView::OnDisable() { _offer.Reset(); }

void AdButtonStateView::OnDestroy() {
    _offer.Reset();
    ComplexComponent::OnDestroy();
}

void AdButtonStateView::Connect(AdSpecialOfferService& offer, AdOfferSubscription::Subscriptions& subscriptions) {
    subscriptions.push_back(offer.OnStateChanged.SubscribeScoped([this](AdDisplayState) { SetActiveState(OfferIsActive()); }));
    SetActiveState(OfferIsActive());
}

void AdButtonStateView::SetLoadingState(bool loading) {
    if (_loadingContainer.Get()) Show(_loadingContainer, loading);
    // The animation is driven only when its container is set; without one it is neither started
    // nor stopped.
    if (auto* animation = _loadingContainer.Get() ? _loadingAnimation.Get() : nullptr) {
        if (loading)
            animation->StartAnimation();
        else
            animation->StopAnimation();
    }
    Show(_loadingState, loading);
    // Loading hides both other looks, whatever the offer's state is.
    Show(_activeState, !loading && OfferIsActive());
    Show(_inactiveState, !loading && !OfferIsActive());
}

void AdButtonStateView::SetActiveState(bool active) {
    Show(_activeState, active);
    Show(_inactiveState, !active);
    Show(_loadingState, false);
}

}  // namespace trelvik
