#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/backend/Server.h"
#include "app/core/lifecycle/Singleton.h"
#include "app/core/storage/StoredItems.h"
#include "app/earning/referral/ReferralBannerType.h"
#include "app/earning/referral/ReferralFriendItemData.h"
#include "app/records/backend/ReferralData.h"
#include "app/records/remoteconfig/GameItemData.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace trelvik {

class UIStateBase;

// Referrals: reports an install that came from a friend's invite link (so the
// backend links the two users and grants the welcome gift), hands out the
// user's own invite link, turns the "referral_program" block of the status
// answer into the list of invited friends, and decides which referral banner
// the home screen shows. Every figure comes from the backend; the client only
// applies the limits of the invite action.
//
// An invitation that could not be delivered is kept (the inviter's id, in an
// encrypted stored item) and sent again at each later start-up until the
// backend takes it or refuses it. Main thread only.
class ReferralSystem : public Singleton<ReferralSystem> {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static constexpr const char* kMediaSource = "User_invite";
    static constexpr const char* kCampaignName = "referral_program";
    static constexpr double kDataRefreshIntervalSeconds = 60.0;
    // How long GetReferralLink waits for the attribution kit's link.
    static constexpr double kLinkWaitSeconds = 10.0;
    static constexpr const char* kPendingInvitationId = "storedPendingReferralInviter";

    // ---- designer data: the app's own store data for invite links, and the
    // screens whose opening may refresh the referral data.
    std::string _androidStore;
    std::string _iosStore;
    std::string _oneLinkId;
    std::string _iosAppId;
    std::string _androidBundleId;
    std::vector<UIStateBase*> _statesToUpdateData;
    // The link handed out before the attribution kit has made one.
    std::string _inviteLink = "https://trelvik.onelink.me/invite";

    // True when an invite-link request starts, false when it ends.
    engine::Event<bool> OnReferralLinkRequested;
    engine::Event<std::string> OnInviteLinkUpdated;
    engine::Event<ReferralBannerType> OnBannerChanged;

    // Called once at the end of the start-up: reads the install's conversion
    // data once the attribution callback is in, and the referral data once
    // the status answer and the balance are.
    void Initialize();
    // The status answer and the balance are in and the programme is on.
    bool IsInitialized() const { return _isInitialized; }

    // Always calls back with a text: the invite link when the user may invite
    // (the kit's link, else the store page it falls back to, else after
    // kLinkWaitSeconds without an answer the store page or
    // "share_store_link"); otherwise "share_store_link" ("" when unset).
    engine::Routine GetReferralLink(std::function<void(std::string)> onLinkGenerated);
    // Asks the kit for an invite link once per run; nothing while a request
    // runs or after a link came.
    void StartGeneratingReferralLink();

    void UpdateActiveBanner();
    // Hides the banner for the rest of the session; the session counter is
    // no longer written.
    void HideActiveBanner();
    // HideActiveBanner after the delay, run by this system, so the hide is
    // kept when what asked for it is destroyed meanwhile.
    void HideActiveBannerAfter(double seconds);
    ReferralBannerType GetActiveBanner() const { return _activeBannerType; }

    // ---- the programme's figures, each the default of a new ReferralData
    // when the status answer carried none
    bool IsFeatureActive() const;
    std::int32_t GetInviteFrequency() const;
    std::int32_t GetMaximumFriendsCount() const;
    std::int32_t GetWelcomeGiftAmount() const;
    float GetEarningsPercentage() const;
    std::int32_t GetCashoutsNeededForReward() const;

    const std::vector<ReferralFriendItemData>& GetCurrentReferralData() const { return _currentReferralData; }
    std::int32_t GetCurrentFriendsCount() const { return static_cast<std::int32_t>(_currentReferralData.size()); }
    float GetTotalEarnings() const;
    // The friends' earnings now minus those of the previous refresh.
    float GetLatestReferalEarnings() const;
    // The programme is on and the user has the payouts it asks for.
    bool IsFeatureUnlocked() const;
    bool CanInviteFriends() const;
    bool ReferralJoinedAfterLastSession() const;
    bool IsReferredSuccessfully() const { return _isReferredSuccessfully; }

    // The inviter of an invitation not yet delivered ("" when none).
    std::string PendingInviterId() const;

    // One item per invitee, in the answer's order; none without a record.
    static std::vector<ReferralFriendItemData> ParseResponseData(const std::optional<ReferralData>& data);

protected:
    void OnDestroy() override;

private:
    engine::Routine ParseConversionData();
    engine::Routine GenerateReferralData();
    engine::Routine WaitForLink();
    engine::Routine HideBannerAfter(double seconds);
    void SendInvitation(const std::string& inviterId);
    void OnInvitationAnswer(ReportOutcome outcome);
    void SetPendingInviter(const std::string& inviterId);
    void TakeReferralData(const ReferralData& data);
    void OnDataChanged();
    void OnUIStateChanged(UIStateBase* newState);
    void OnLinkAnswer(const std::string& link);
    std::string FallbackLink() const;
    static std::string StoreLinkFromConfig();

    StoredString _storedPendingInviter;
    bool _sendingInvitation = false;

    ReferralBannerType _activeBannerType = ReferralBannerType::None;
    bool _isReferredSuccessfully = false;
    bool _wasHidden = false;
    bool _isInitialized = false;
    bool _linkGenerated = false;
    bool _linkGenerating = false;
    std::optional<ReferralData> _currentRawReferralData;
    std::vector<ReferralFriendItemData> _currentReferralData;
    std::vector<ReferralFriendItemData> _lastSessionReferralData;
    GameItemData _gameItemData;
    bool canShowInviteFriendsBanner = false;
    std::int32_t lastSessionToShowInviteBanner = 0;
    TimePoint _lastUpdateTime{};

    engine::RoutineHandle _parseConversionData;
    engine::RoutineHandle _generateReferralData;
    engine::ScopedSubscription _stateChanges;
    engine::ScopedSubscription _dataChanges;
};

}  // namespace trelvik
