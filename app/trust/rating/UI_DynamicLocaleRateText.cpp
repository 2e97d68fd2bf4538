/*
 * Picks which of two localization keys the label shows, from the remote switch and the two stored
 * review flags. OnEnable subscribes Refresh to both flags and OnDisable drops the subscriptions,
 * so Refresh reads the current values instead of relying on what an event carries.
 */
#include "app/trust/rating/UI_DynamicLocaleRateText.h"

#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/ui/localization/LocalizedText.h"

namespace trelvik {

void UI_DynamicLocaleRateText::OnEnable() {
    ComplexComponent::OnEnable();
    if (auto* storage = StorageSystem::Instance()) {
        _storeReviewed = storage->storedWasAppReviewed.OnValueChanged.SubscribeScoped([this] { Refresh(); });
        _trustpilotReviewed =
            storage->storedWasAppReviewedInTrustpilot.OnValueChanged.SubscribeScoped([this] { Refresh(); });
    }
    // Catches flag changes made while the label was off and unsubscribed. Nothing here listens to
    // the remote config, so a switch there shows at the next Refresh.
    Refresh();
}

void UI_DynamicLocaleRateText::OnDisable() {
    _storeReviewed.Reset();
    _trustpilotReviewed.Reset();
    ComplexComponent::OnDisable();
}

void UI_DynamicLocaleRateText::Refresh() {
    auto* config = TR_RemoteConfigSystem::Instance();
    auto* storage = StorageSystem::Instance();
    auto* text = Object().GetComponent<LocalizedText>();
    if (!config || !config->trustpilot_rating_enabled.value || !storage || !text) return;
    const bool trustpilotNext =
        storage->storedWasAppReviewed.Value() && !storage->storedWasAppReviewedInTrustpilot.Value();
    text->SetLocalizationKey(trustpilotNext ? _trustpilotReviewKey : _storeReviewKey);
}

}  // namespace trelvik
