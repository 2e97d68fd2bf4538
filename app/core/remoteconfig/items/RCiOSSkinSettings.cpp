/*
 * Answers the iOS skin flags from the live system's record, looked up anew through SafeValue on
 * each call, so a newly loaded configuration shows at the next reading.
 */
#include "app/core/remoteconfig/items/RCiOSSkinSettings.h"

#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"

namespace trelvik {

const IOSSkinSettings* RCiOSSkinSettings::SafeValue() {
    auto* system = TR_RemoteConfigSystem::Instance();
    // The optional must be tested before the dereference below. The returned pointer aims into the
    // live item, so read it at once rather than storing it.
    if (!system || !system->ios_skin_settings.value) return nullptr;
    return &*system->ios_skin_settings.value;
}

// The null case is left to the static functions of IOSSkinSettings, so a new flag here needs a
// counterpart there that accepts null.
bool RCiOSSkinSettings::UseAndroidTexts() { return IOSSkinSettings::UseAndroidTexts(SafeValue()); }
bool RCiOSSkinSettings::DisableFeedback() { return IOSSkinSettings::DisableFeedback(SafeValue()); }
bool RCiOSSkinSettings::DisableNews() { return IOSSkinSettings::DisableNews(SafeValue()); }
bool RCiOSSkinSettings::KeepHistoryButtonActive() { return IOSSkinSettings::KeepHistoryButtonActive(SafeValue()); }
bool RCiOSSkinSettings::HistoryAsCashout() { return IOSSkinSettings::HistoryAsCashout(SafeValue()); }
bool RCiOSSkinSettings::ShowFeedbackButton() { return IOSSkinSettings::ShowFeedbackButton(SafeValue()); }
bool RCiOSSkinSettings::SlidingBalanceShowCashoutContainer() {
    return IOSSkinSettings::SlidingBalanceShowCashoutContainer(SafeValue());
}
bool RCiOSSkinSettings::ShowRedeemButtonInProfile() {
    return IOSSkinSettings::ShowRedeemButtonInProfile(SafeValue());
}

}  // namespace trelvik
