#include "app/core/storage/StorageSystem.h"

#include <stdexcept>

#include "app/core/localization/LanguageCodes.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/logging/LogUtils.h"
#include "app/core/storage/LoadOrDefault.h"
#include "app/core/storage/StorageCipherSettings.h"
#include "app/core/utils/CultureInfo.h"
#include "engine/scene/World.h"
#include "kits/KitRegistry.h"

namespace trelvik {

// ---- what the stored items see of the storage system ------------------------

namespace storage {

bool IsInitialized() {
    auto* system = StorageSystem::Instance();
    return system && system->IsInitialized() && system->HasCipher();
}

bool HasCipher() {
    auto* system = StorageSystem::Instance();
    return system && system->HasCipher();
}

std::string Encrypt(std::string_view plainText) {
    auto* system = StorageSystem::Instance();
    if (!system) throw std::logic_error("there is no storage system to encrypt with");
    return system->Encrypt(plainText);
}

std::string Decrypt(std::string_view encrypted) {
    auto* system = StorageSystem::Instance();
    if (!system) throw std::logic_error("there is no storage system to decrypt with");
    return system->Decrypt(encrypted);
}

std::string ReadPref(std::string_view key) {
    auto* world = engine::World::Current();
    return world ? world->Prefs().GetString(key) : std::string();
}

void WritePref(std::string_view key, std::string_view value) {
    if (auto* world = engine::World::Current()) world->Prefs().SetString(key, value);
}

void ReportNonFatal(const std::string& what) {
    StorageLogger::Exception(std::runtime_error(what), LogSeverity::Error);
}

void ReportUnreadableValue(const std::string& itemId, const std::exception& error) {
    ReportNonFatal("The stored value " + itemId + " could not be read and takes its default (" +
                   ExceptionInfo(error).typeName + ")");
}

}  // namespace storage

// ---- the storage system ------------------------------------------------------

namespace {

using storage::LoadOrDefault;
using storage::ReportNonFatal;

// A store file the engine could not load has been set aside and the app
// starts with an empty store: said on the console, on the "Storage" channel
// and in a non-fatal crash report, with the name it was set aside as.
void ReportStoreReset(const engine::LoadResult& load, const std::filesystem::path& file) {
    if (load.Ok()) return;
    std::string text = "The preference store " + file.filename().string() + " was " + engine::ToString(load.status) +
                       " (" + load.reason + ")";
    text += load.keptAs.empty() ? "; it could not be set aside"
                                : "; it was set aside as " + load.keptAs.filename().string();
    text += " and the app starts with an empty store";
    kits::Registry::Console()->Error(LogUtils::ConsoleLine(StorageLogger::ChannelName, {}, text));
    ReportNonFatal(text);
}

}  // namespace

void StorageSystem::Awake() { Singleton<StorageSystem>::Awake(); }

void StorageSystem::Initialize() {
    if (isInitialized_) return;
    auto* world = engine::World::Current();
    if (world) ReportStoreReset(world->PrefsLoadResult(), world->Prefs().File());
    auto material = world ? world->GetAssets().LoadText(StorageCipherSettings::KeyMaterialAsset) : std::nullopt;
    if (material) {
        try {
            encryptionHelper_ = std::make_unique<EncryptionHelper>(*material);
        } catch (const std::exception& e) {
            ReportNonFatal("The storage key material is unusable (" + ExceptionInfo(e).typeName + ")");
        }
    } else {
        ReportNonFatal("The storage key material asset is missing; encrypted values stay in memory");
    }
    SetIds();
    LoadItems();
    isInitialized_ = true;
    storedSessionNumber.SetValue(storedSessionNumber.Value() + 1);
    ActionExtensions::Fire(OnInitialized);
}

std::string StorageSystem::Encrypt(std::string_view plainText) const {
    if (!encryptionHelper_) throw std::logic_error("the storage cipher does not exist");
    return encryptionHelper_->Encrypt(plainText);
}

std::string StorageSystem::Decrypt(std::string_view encrypted) const {
    if (!encryptionHelper_) throw std::logic_error("the storage cipher does not exist");
    return encryptionHelper_->Decrypt(encrypted);
}

TermsAndConditionsStatus StorageSystem::GetTermsAndConditionsStatus() const {
    return static_cast<TermsAndConditionsStatus>(storedTermsAndConditionsStatus.Value());
}

void StorageSystem::SetTermsAndConditionsStatus(TermsAndConditionsStatus status) {
    storedTermsAndConditionsStatus.SetValue(static_cast<int>(status));
}

void StorageSystem::SetIds() {
    storedServerDataV2.SetId("storedServerDataV2");
    storedServerDataEnvironmentKey.SetId("storedServerDataEnvironmentKey");
    storedPushTokens.SetId("storedPushTokens");
    storedAnalyticsInstanceId.SetId("storedAnalyticsInstanceId");
    storedGoogleAdId.SetId("storedGoogleAdId");
    storedAppsFlyerId.SetId("storedAppsFlyerId");
    storedFullName.SetId("storedFullName");
    storedAddress.SetId("storedAddress");
    storedAge.SetId("storedAge");
    storedGender.SetId("storedGender");
    storedFirstOpen.SetId("storedFirstOpen");
    storedMainTutorialShown.SetId("storedMainTutorialShown");
    storedPayoutTutorialShown.SetId("storedPayoutTutorialShown");
    storedWasAppReviewed.SetId("storedWasAppReviewed");
    storedWasAppReviewedInTrustpilot.SetId("storedWasAppReviewedInTrustpilot");
    storedCurrentLanguageUpdated.SetId("storedCurrentLanguageUpdated");
    storedAppsFlyerCallbackReceived.SetId("storedAppsFlyerCallbackReceived");
    storedCoinsCollectedPopupDisplayed.SetId("storedCoinsCollectedPopupDisplayed");
    storedVerificationPopupAccepted.SetId("storedVerificationPopupAccepted");
    storedPaypalLoggedIn.SetId("storedPaypalLoggedIn");
    storedShouldCollectConsentNextTime.SetId("storedShouldCollectConsentNextTime");
    storedNotificationPopupOnInstallShown.SetId("storedNotificationPopupOnInstallShown");
    storedNotificationPopupOnPlayShown.SetId("storedNotificationPopupOnPlayShown");
    storedTasksInteractedLastSession.SetId("storedTasksInteractedLastSession");
    storedAppsflyerConversionData.SetId("storedAppsflyerConversionData");
    storedTasksTutorialLastShown.SetId("storedTasksTutorialLastShown");
    storedTasksTutorialShowCount.SetId("storedTasksTutorialShowCount");
    storedRetentionDays.SetId("storedRetentionDays");
    storedNotificationStatus.SetId("storedNotificationStatus");
    storedLastCashedOutRatePopup.SetId("storedLastCashedOutRatePopup");
    storedLastInGameMessageShown.SetId("storedLastInGameMessageShown");
    storedLastBalanceDisplayed.SetId("storedLastBalanceDisplayed");
    storedLastFeedbackBalance.SetId("storedLastFeedbackBalance");
    storedLastCashedOutTrustpilotPopup.SetId("storedLastCashedOutTrustpilotPopup");
    storedTermsAndConditionsStatus.SetId("storedTermsAndConditionsStatus");
    storedConsentRequirementStatus.SetId("storedConsentRequirementStatus");
    storedAdsClickedCount.SetId("storedAdsClickedCount");
    storedSessionNumber.SetId("storedSessionNumber");
    storedRewardedAdWatchCounter.SetId("storedRewardedAdWatchCounter");
    storedAppStoreRatingCount.SetId("storedAppStoreRatingCount");
    storedLastNotificationIndexShown.SetId("storedLastNotificationIndexShown");
    storedScheduleNotificationsTimestamp.SetId("storedScheduleNotificationsTimestamp");
    storedFeedbackDisclaimerShown.SetId("storedFeedbackDisclaimerShown");
    storedSessionsToShowInviteBanner.SetId("storedSessionsToShowInviteBanner");
    storedLastCashoutScreenDisplayed.SetId("storedLastCashoutScreenDisplayed");
    storedCashout.SetId("storedCashout");
    storedTotalGameplayTime.SetId("storedTotalGameplayTime");
    storedAppStoreRatingValue.SetId("storedAppStoreRatingValue");
    storedUserLifetimeAdRevenue.SetId("storedUserLifetimeAdRevenue");
    storedLastOpenDate.SetId("storedLastOpenDate");
    storedLastNotificationsPopupShown.SetId("storedLastNotificationsPopupShown");
    storedLastMaximizePopupShown.SetId("storedLastMaximizePopupShown");
    storedAppStoreRatingUpdatedAt.SetId("storedAppStoreRatingUpdatedAt");
    storedCurrentLanguage.SetId("storedCurrentLanguage");
    storedPlayedGamesTimestamps.SetId("storedPlayedGamesTimestamps");
    storedPayouts.SetId("storedPayouts");
    storedInstalledGames.SetId("storedInstalledGames");
    storedAttributionData.SetId("storedAttributionData");
    storedProvidersEmails.SetId("storedProvidersEmails");
    storedTriggeredFunnelEvents.SetId("storedTriggeredFunnelEvents");
    storedImagesLastModifiedTimes.SetId("storedImagesLastModifiedTimes");
    storedQuestionedGames.SetId("storedQuestionedGames");
    storedPaypalProcessedCodes.SetId("storedPaypalProcessedCodes");
    storedReferralData.SetId("storedReferralData");
    storedFeatureSettings.SetId("storedFeatureSettings");
}

void StorageSystem::LoadItems() {
    // Encrypted items need the cipher even to compute their keys; without it
    // they keep their defaults in memory.
    auto encrypted = [this](auto& item, auto defaultValue) {
        if (encryptionHelper_)
            LoadOrDefault(item, std::move(defaultValue));
        else
            item.ResetInMemory(std::move(defaultValue));
    };
    encrypted(storedServerDataV2, std::string());
    encrypted(storedServerDataEnvironmentKey, std::string());
    encrypted(storedPushTokens, DictionaryStringString{});
    encrypted(storedAnalyticsInstanceId, std::string());
    encrypted(storedGoogleAdId, std::string());
    encrypted(storedAppsFlyerId, std::string());
    encrypted(storedFullName, std::string());
    encrypted(storedAddress, std::string());
    encrypted(storedAge, std::string());
    encrypted(storedGender, std::string());
    encrypted(storedFirstOpen, std::string());
    encrypted(storedMainTutorialShown, false);
    encrypted(storedPayoutTutorialShown, false);
    encrypted(storedWasAppReviewed, false);
    encrypted(storedWasAppReviewedInTrustpilot, false);
    encrypted(storedCurrentLanguageUpdated, true);
    encrypted(storedAppsFlyerCallbackReceived, false);
    encrypted(storedCoinsCollectedPopupDisplayed, false);
    encrypted(storedVerificationPopupAccepted, false);
    encrypted(storedPaypalLoggedIn, false);
    encrypted(storedShouldCollectConsentNextTime, false);
    encrypted(storedNotificationPopupOnInstallShown, false);
    encrypted(storedNotificationPopupOnPlayShown, false);
    encrypted(storedTasksInteractedLastSession, false);
    encrypted(storedAppsflyerConversionData, false);
    encrypted(storedTasksTutorialLastShown, std::int64_t{0});
    encrypted(storedTasksTutorialShowCount, 0);
    encrypted(storedRetentionDays, 0);
    encrypted(storedNotificationStatus, 0);
    encrypted(storedLastCashedOutRatePopup, 0);
    encrypted(storedLastInGameMessageShown, -1);
    encrypted(storedLastBalanceDisplayed, -1);
    encrypted(storedLastFeedbackBalance, -1);
    encrypted(storedLastCashedOutTrustpilotPopup, 0);
    encrypted(storedTermsAndConditionsStatus, 0);
    // "storedConsentRequirementStatus" is given its id but not read: it
    // begins at 0 in every session. The ad-click counter is read, so a new
    // session counts on from what the last one stored.
    encrypted(storedAdsClickedCount, 0);
    encrypted(storedSessionNumber, 0);
    encrypted(storedRewardedAdWatchCounter, 0);
    encrypted(storedAppStoreRatingCount, 0);
    encrypted(storedLastNotificationIndexShown, 0);
    encrypted(storedScheduleNotificationsTimestamp, 0);
    encrypted(storedFeedbackDisclaimerShown, 0);
    encrypted(storedSessionsToShowInviteBanner, 0);
    encrypted(storedLastCashoutScreenDisplayed, 0.f);
    encrypted(storedCashout, 0.f);
    LoadOrDefault(storedTotalGameplayTime, 0.f);
    encrypted(storedAppStoreRatingValue, 0.f);
    encrypted(storedUserLifetimeAdRevenue, 0.0);
    encrypted(storedLastOpenDate, std::int64_t{0});
    encrypted(storedLastNotificationsPopupShown, std::int64_t{0});
    encrypted(storedLastMaximizePopupShown, std::int64_t{0});
    encrypted(storedAppStoreRatingUpdatedAt, std::int64_t{0});
    LoadOrDefault(storedCurrentLanguage,
                  LanguageCodes::FromDeviceLanguage(CultureInfo::Current().twoLetterLanguageName));
    LoadOrDefault(storedPlayedGamesTimestamps, DictionaryStringInt{});
    encrypted(storedPayouts, ListPayout{});
    LoadOrDefault(storedInstalledGames, ListString{});
    LoadOrDefault(storedAttributionData, TR_AttributionData{});
    encrypted(storedProvidersEmails, DictionaryIntString{});
    LoadOrDefault(storedTriggeredFunnelEvents, ListString{});
    LoadOrDefault(storedImagesLastModifiedTimes, DictionaryStringString{});
    LoadOrDefault(storedQuestionedGames, ListString{});
    encrypted(storedPaypalProcessedCodes, ListString{});
    LoadOrDefault(storedReferralData, ReferralData{});
    LoadOrDefault(storedFeatureSettings, DictionaryStringString{});
}

// ---- session time --------------------------------------------------------------

void StorageSystem::Start() {
    isPaused_ = false;
    sessionStartTime_ = GetWorld().RealtimeSinceStartup();
}

void StorageSystem::OnApplicationPause(bool paused) {
    if (paused) {
        double now = GetWorld().RealtimeSinceStartup();
        StorageLogger::Log([now] { return "Game paused at " + StoredValueText::FormatDouble(now); });
        SaveSession();
        isPaused_ = true;
    } else {
        StorageLogger::Log([] { return std::string("Game resumed."); });
        sessionStartTime_ = GetWorld().RealtimeSinceStartup();
        isPaused_ = false;
    }
}

void StorageSystem::OnApplicationQuit() {
    if (!isPaused_) SaveSession();
}

void StorageSystem::SaveSession() {
    if (!isInitialized_) return;
    double duration = GetWorld().RealtimeSinceStartup() - sessionStartTime_;
    storedTotalGameplayTime.SetValue(storedTotalGameplayTime.Value() + static_cast<float>(duration));
    float total = storedTotalGameplayTime.Value();
    StorageLogger::Log([duration, total] {
        return "Session duration: " + StoredValueText::FormatDouble(duration) +
               ", total gameplay time: " + StoredValueText::FormatFloat(total);
    });
}

}  // namespace trelvik
