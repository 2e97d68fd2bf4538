/*
 * Answers yes-or-no questions about the live money safe and signals when an answer may have
 * changed. The base class holds the subscriptions: one to the registration of systems, the others
 * to the events of the system bound last. Each IsMet looks the system up afresh, so no answer is
 * cached.
 */
#include "app/earning/moneysafe/MoneySafeConditions.h"

namespace trelvik {

void MoneySafeCondition::SubscribeSources() {
    _onRegistered = MoneySafeSystem::OnInstanceRegistered().SubscribeScoped([this](MoneySafeSystem* system) {
        Bind(system);
        RaiseChanged();
    });
    Bind(MoneySafeSystem::Instance());
}

void MoneySafeCondition::UnsubscribeSources() {
    _onRegistered.Reset();
    _onDataChanged.Reset();
    _more.Reset();
}

void MoneySafeCondition::Bind(MoneySafeSystem* system) {
    // Both old subscriptions go first, so a null system leaves none behind.
    _onDataChanged.Reset();
    _more.Reset();
    if (!system) return;
    _onDataChanged = system->OnDataChanged.SubscribeScoped([this] { RaiseChanged(); });
    BindMore(*system);
}

bool Condition_MoneySafeEnabled::IsMet() const {
    auto* safe = MoneySafeSystem::Instance();
    return safe && safe->Enabled();
}

bool Condition_MoneySafeState::IsMet() const {
    auto* safe = MoneySafeSystem::Instance();
    return safe && safe->Enabled() && safe->GetState() == State;
}

bool Condition_CanOpenSafe::IsMet() const {
    auto* safe = MoneySafeSystem::Instance();
    // Enabled() is not asked here. With a target of 5, 4 keys are too few and 5 are enough.
    return safe && safe->GetCurrentMainProgress() >= safe->GetMainTarget();
}

bool Condition_MoneySafePendingClaims::IsMet() const {
    auto* safe = MoneySafeSystem::Instance();
    return safe && safe->HasPendingClaimed();
}

bool Condition_MoneySafeRedDotEnabled::IsMet() const {
    auto* safe = MoneySafeSystem::Instance();
    return safe && safe->RedDotEnabled();
}

void Condition_MoneySafeRedDotEnabled::BindMore(MoneySafeSystem& system) {
    _more = system.OnDisplayedGroupChanged.SubscribeScoped([this] { RaiseChanged(); });
}

}  // namespace trelvik
