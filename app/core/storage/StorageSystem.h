#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/core/lifecycle/Singleton.h"
#include "app/core/storage/EncryptionHelper.h"
#include "app/core/storage/StoredItems.h"
#include "app/core/storage/StoredSystemLanguage.h"
#include "app/core/storage/TermsAndConditionsStatus.h"
#include "engine/events/Event.h"

namespace trelvik {

// Owns the app-wide stored items: gives them their ids, loads them at
// start-up, counts sessions and adds up the time spent in the app.
class StorageSystem : public Singleton<StorageSystem> {
public:
    StoredString storedServerDataV2;
    StoredString storedServerDataEnvironmentKey;
    EncryptedStoredDictionaryStringString storedPushTokens;
    StoredString storedAnalyticsInstanceId;
    StoredString storedGoogleAdId;
    StoredString storedAppsFlyerId;
    StoredString storedFullName;
    StoredString storedAddress;
    StoredString storedAge;
    StoredString storedGender;
    StoredString storedFirstOpen;
    StoredBool storedMainTutorialShown;
    StoredBool storedPayoutTutorialShown;
    StoredBool storedWasAppReviewed;
    StoredBool storedWasAppReviewedInTrustpilot;
    StoredBool storedCurrentLanguageUpdated;
    StoredBool storedAppsFlyerCallbackReceived;
    StoredBool storedCoinsCollectedPopupDisplayed;
    StoredBool storedVerificationPopupAccepted;
    StoredBool storedPaypalLoggedIn;
    StoredBool storedShouldCollectConsentNextTime;
    StoredBool storedNotificationPopupOnInstallShown;
    StoredBool storedNotificationPopupOnPlayShown;
    StoredBool storedTasksInteractedLastSession;
    StoredBool storedAppsflyerConversionData;
    StoredLong storedTasksTutorialLastShown;
    StoredInt storedTasksTutorialShowCount;
    StoredInt storedRetentionDays;
    StoredInt storedNotificationStatus;
    StoredInt storedLastCashedOutRatePopup;
    StoredInt storedLastInGameMessageShown;
    StoredInt storedLastBalanceDisplayed;
    StoredInt storedLastFeedbackBalance;
    StoredInt storedLastCashedOutTrustpilotPopup;
    StoredInt storedTermsAndConditionsStatus;
    StoredInt storedConsentRequirementStatus;
    StoredInt storedAdsClickedCount;
    StoredInt storedSessionNumber;
    StoredInt storedRewardedAdWatchCounter;
    StoredInt storedAppStoreRatingCount;
    StoredInt storedLastNotificationIndexShown;
    StoredInt storedScheduleNotificationsTimestamp;
    StoredInt storedFeedbackDisclaimerShown;
    StoredInt storedSessionsToShowInviteBanner;
    StoredFloat storedLastCashoutScreenDisplayed;
    StoredFloat storedCashout;
    StoredFloatUnencrypted storedTotalGameplayTime;
    StoredFloat storedAppStoreRatingValue;
    StoredDouble storedUserLifetimeAdRevenue;
    StoredLong storedLastOpenDate;
    StoredLong storedLastNotificationsPopupShown;
    StoredLong storedLastMaximizePopupShown;
    StoredLong storedAppStoreRatingUpdatedAt;
    StoredSystemLanguage storedCurrentLanguage;
    StoredDictionaryStringInt storedPlayedGamesTimestamps;
    StoredPayouts storedPayouts;
    StoredListString storedInstalledGames;
    StoredAttributionData storedAttributionData;
    EncryptedStoredDictionaryIntString storedProvidersEmails;
    StoredListString storedTriggeredFunnelEvents;
    StoredDictionaryStringString storedImagesLastModifiedTimes;
    StoredListString storedQuestionedGames;
    EncryptedStoredListString storedPaypalProcessedCodes;
    StoredReferralData storedReferralData;
    StoredDictionaryStringString storedFeatureSettings;

    bool IsInitialized() const { return isInitialized_; }
    engine::Event<> OnInitialized;

    // Called once by the start-up before anything reads a stored item. A
    // value that cannot be decrypted or parsed takes its default and is
    // reported; the other items load normally. A store file the engine set
    // aside on load (World::PrefsLoadResult) is reported on the console, on
    // the "Storage" channel and as a non-fatal crash report.
    void Initialize();

    // The storage cipher; throws when it does not exist (before Initialize,
    // or without key material).
    std::string Encrypt(std::string_view plainText) const;
    std::string Decrypt(std::string_view encrypted) const;
    bool HasCipher() const { return static_cast<bool>(encryptionHelper_); }

    TermsAndConditionsStatus GetTermsAndConditionsStatus() const;
    void SetTermsAndConditionsStatus(TermsAndConditionsStatus status);

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void SetIds();
    void LoadItems();
    void SaveSession();

    std::unique_ptr<EncryptionHelper> encryptionHelper_;
    bool isInitialized_ = false;
    double sessionStartTime_ = 0;
    bool isPaused_ = false;
};

}  // namespace trelvik
