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

void AdButtonStateView::OnEnable() {
    Subscribe();
}

void AdButtonStateView::Update() {
    if (!_isSubscribed || AdSpecialOfferService::Instance() != _subscribedService) Subscribe();
}

void AdButtonStateView::OnDisable() {
    Unsubscribe();
}

void AdButtonStateView::OnDestroy() {
    Unsubscribe();
    ComplexComponent::OnDestroy();
}

void AdButtonStateView::Subscribe() {
    auto* offer = AdSpecialOfferService::Instance();
    if (_isSubscribed && offer == _subscribedService) return;
    Unsubscribe();
    if (!offer) return;
    _stateSubscription = offer->OnStateChanged.SubscribeScoped([this](AdDisplayState) { SetActiveState(OfferIsActive()); });
    _isSubscribed = true;
    _subscribedService = offer;
    SetActiveState(OfferIsActive());
}

void AdButtonStateView::Unsubscribe() {
    _stateSubscription.Reset();
    _isSubscribed = false;
    _subscribedService = nullptr;
}

void AdButtonStateView::SetLoadingState(bool loading) {
    if (_loadingContainer.Get()) Show(_loadingContainer, loading);
    if (auto* animation = _loadingContainer.Get() ? _loadingAnimation.Get() : nullptr) {
        if (loading)
            animation->StartAnimation();
        else
            animation->StopAnimation();
    }
    Show(_loadingState, loading);
    Show(_activeState, !loading && OfferIsActive());
    Show(_inactiveState, !loading && !OfferIsActive());
}

void AdButtonStateView::SetActiveState(bool active) {
    Show(_activeState, active);
    Show(_inactiveState, !active);
    Show(_loadingState, false);
}

}  // namespace trelvik
