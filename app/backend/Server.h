#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/backend/PingSettings.h"
#include "app/backend/ServerEncryption.h"
#include "app/records/backend/BalanceData.h"
#include "app/records/backend/MoneySafeOpenResponse.h"
#include "app/records/backend/PaypalDataResponse.h"
#include "app/records/backend/RatingResponseData.h"
#include "app/records/backend/Request_TrustpilotLink.h"
#include "app/records/backend/Response_CreatePayout.h"
#include "app/records/backend/Response_Payout.h"
#include "app/records/backend/Response_SessionToken.h"
#include "app/records/backend/StatusData.h"
#include "app/core/lifecycle/Singleton.h"
#include "engine/events/Event.h"
#include "engine/net/HttpClient.h"

namespace trelvik {

class UIStateBase;

// The user's standing, from the last status answer.
enum class UserStatus : std::int32_t {
    Unknown = 0,
    Trelvik = 1,  // in good standing ("not_banned")
    Restricted = 2,
    Banned = 3,
    AdFallback = 4,
};

// The member's name ("Banned"), for logs and test output.
inline const char* ToString(UserStatus status) {
    switch (status) {
        case UserStatus::Unknown: return "Unknown";
        case UserStatus::Trelvik: return "Trelvik";
        case UserStatus::Restricted: return "Restricted";
        case UserStatus::Banned: return "Banned";
        case UserStatus::AdFallback: return "AdFallback";
    }
    return "?";
}

// How a report that the backend may refuse ended: taken (a 2xx answer),
// refused (a 4xx answer: sending it again changes nothing), or failed (no
// answer, a time-out, a 5xx or any other status: it may go through later).
enum class ReportOutcome { Accepted, Refused, Failed };

// The member's name, for logs and test output.
inline const char* ToString(ReportOutcome outcome) {
    switch (outcome) {
        case ReportOutcome::Accepted: return "Accepted";
        case ReportOutcome::Refused: return "Refused";
        case ReportOutcome::Failed: return "Failed";
    }
    return "?";
}

// The one client of the service's backend: one method per endpoint, the
// refresh chain status -> balance -> payout list, the user's status, the
// server time, and the breadcrumbs of the network answers for crash reports.
//
// Every request is sent asynchronously and completes on the main thread. A
// completion never runs once the Server that sent it is destroyed (a scene
// reload does that mid-request): its pending requests are aborted and their
// callbacks dropped. A callback's own exception is reported and the callback
// is not called again.
class Server : public Singleton<Server> {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Duration = std::chrono::system_clock::duration;

    template <typename T>
    using Callback = std::function<void(std::optional<T>)>;
    using BoolCallback = std::function<void(bool)>;
    using PaypalCallback =
        std::function<void(PaypalLoginStatus status, std::int32_t accountsCount, std::int32_t maxAccounts,
                           std::optional<std::string> verifiedAccount)>;

    static constexpr int kDefaultTimeoutSeconds = 10;
    static constexpr int kUserDataTimeoutSeconds = 20;
    static constexpr int kAppRatingsTimeoutSeconds = 3;
    static constexpr std::size_t kBodyPreviewCharacters = 800;
    // The ping is sent again after 1, 2, 4 ... seconds, at most this many.
    static constexpr double kPingRetryMaxDelaySeconds = 60.0;
    static constexpr double kRetryDelaySeconds = 1.0;
    static constexpr const char* kAppName = "trelvik";

    // ---- wiring and designer data
    // The transport; without one the Server makes a libcurl client when it is
    // created. The live Server attaches it to its world for pumping and
    // detaches it when destroyed.
    void SetHttpClient(std::shared_ptr<engine::HttpClient> client);
    engine::HttpClient* HttpClient() const { return _client.get(); }
    void SetPingSettings(PingSettings settings) { _pingSettings = std::move(settings); }
    // The loading overlay: opened under the no-connection screen, closed when
    // a refresh finishes while it is the active state.
    void SetLoadingState(UIStateBase* loading) { _loading = loading; }
    UIStateBase* LoadingState() const { return _loading; }
    // When false, the ban and restricted screens are never due.
    void SetCheckBanStatus(bool check) { _checkBanStatus = check; }
    // When false, a failed request of the refresh chain opens no screen and
    // the chain goes on.
    void SetShowInternetPopup(bool show) { _showInternetPopup = show; }
    bool ShowInternetPopup() const { return _showInternetPopup; }

    // ---- state
    UserStatus Status = UserStatus::Unknown;
    // The last parsed status answer, or none.
    const std::optional<StatusData>& ResponseCheckStatus() const { return _responseCheckStatus; }
    // The same for the flows that take a bought voucher out of it.
    std::optional<StatusData>& MutableResponseCheckStatus() { return _responseCheckStatus; }
    const std::optional<BalanceData>& BalanceResponse() const { return _balanceResponse; }
    // The status request of this run last completed with a readable answer.
    bool GetUserStatusCompleted() const { return _getUserStatusCompleted; }
    // The transport error of the last status request ("" on success).
    const std::string& GetUserStatusError() const { return _getUserStatusError; }
    // The "error" of a 422 status answer; cleared when a status request is sent.
    const std::string& GetUserStatusPayloadError() const { return _getUserStatusPayloadError; }
    const std::optional<TimePoint>& FirstOpenTimestampUtc() const { return _firstOpenTimestampUtc; }
    // A status request is in flight.
    bool TimeOffsetRefreshing() const { return _timeOffsetRefreshing; }
    // Server time minus device time, from the last status answer (zero before).
    Duration Offset() const;
    // The server time of the last status answer.
    const std::optional<TimePoint>& FetchedTime() const { return _fetchedTime; }
    // "vpn_ban_expires_at" of the last status answer, none when it has none.
    std::optional<TimePoint> VpnBanExpiresAt() const;

    // The device's UTC time corrected by the server's offset: the clock of
    // timers, cooldowns, countdowns and request time stamps.
    static TimePoint SynchedTimeUtcNow();

    // The refresh is loading, or a request holds the loading mark.
    bool IsLoading() const { return _isLoading || _loadingHolds > 0; }
    // The refresh's loading mark; raises OnLoadingStateChanged.
    void SetIsLoading(bool loading);
    // A loading mark of the caller's own, beside the refresh's: IsLoading
    // holds while any is held, and the refresh's end does not clear it (nor
    // does its release end the refresh's). Each raises OnLoadingStateChanged.
    void HoldLoading();
    void ReleaseLoading();
    // A refresh is running and has not stopped at a screen (what a reload of
    // the scenes waits for).
    bool IsRefreshing() const { return _isLoading && !_stoppedAtScreen; }
    bool IsUpdateDataInProgress() const { return _updateDataInProgress; }

    engine::Event<> OnLoadingStateChanged;
    // The refresh chain finished.
    engine::Event<> OnDataChanged;
    // A balance answer was applied.
    engine::Event<> OnBalanceUpdate;
    void FireUpdate() { OnBalanceUpdate.Raise(); }

    // ---- the refresh chain
    // Consent given, start-up finished, no refresh running, no face
    // verification, no ad on screen.
    bool CanUpdateData() const;
    void TryUpdateData();
    // The status request with the chain's completion.
    void RequestUserData();

    bool ShouldShowBanPopup() const;
    bool ShouldShowRestrictedPopup() const;
    bool ShouldShowRestrictedRegionPopup() const;

    // ---- requests
    // A request not yet sent: the payload's bytes as the body (none when
    // empty), the given time-out or 10 s, and the headers "Content-Type",
    // "Accept-Encoding", "TR-Bundle-ID", "TR-Bundle-Version", "TR-Platform"
    // in this order.
    engine::HttpRequest CreateWebRequest(const std::string& url, const std::optional<std::string>& payload,
                                         engine::HttpMethod method, std::optional<int> timeoutSeconds) const;
    // The envelope stamp of a request made now.
    static PayloadStamp CurrentStamp();
    // The API endpoint with the path appended.
    static std::string ApiUrl(const std::string& path);

    // Crash-report keys and a log line for an answer (personal data masked,
    // secrets removed): "net_status", "net_url", "net_content_type",
    // "net_expected", "net_body_preview" (800 characters at most), and the line
    // "net_body[<characters> chars]: <its first LogRedaction::kBreadcrumbBytes bytes>".
    static void LogNetworkBreadcrumb(const std::string& url, int statusCode, const std::string& contentType,
                                     const std::string& body, const std::string& expectedType);
    // The same for an answer already opened (its parse is reused).
    static void LogNetworkBreadcrumb(const std::string& url, int statusCode, const std::string& contentType,
                                     const OpenedAnswer& answer, const std::string& expectedType);

    // ---- endpoints
    void GetUserStatusRequest(std::function<void()> onComplete,
                              std::optional<int> timeoutSeconds = std::nullopt);
    void GetUserBalanceRequest(Callback<BalanceData> onComplete,
                               std::optional<int> timeoutSeconds = std::nullopt);
    void SendGetPayoutsListRequest(Callback<std::vector<Response_Payout>> onComplete);
    void SendGetPayoutDetailsRequest(std::int32_t id, Callback<Response_Payout> onComplete);
    void SendCreatePayoutRequest(std::int32_t payoutOptionId, const std::string& email,
                                 const std::string& fullAddress, const std::string& fullName,
                                 std::int32_t age, const std::string& gender,
                                 Callback<Response_CreatePayout> onComplete);
    void SendCreateVoucherPayoutRequest(std::int32_t voucherPayoutOptionId,
                                        Callback<Response_CreatePayout> onComplete);
    void SendUserToken(const std::string& token, BoolCallback onComplete);
    // The invited install with its inviter ("/user/invited").
    void SendReferralData(const std::string& userId, const std::string& inviterUserId,
                          std::function<void(ReportOutcome)> onComplete);
    // One claim at a time: a call while one is in flight sends nothing and is
    // never called back.
    void ClaimMoneySafeKey(const std::string& userId, std::int32_t taskId, BoolCallback onComplete);
    // One open at a time, as above.
    void OpenMoneySafe(const std::string& userId, Callback<MoneySafeOpenResponse> onComplete);
    void SendFaceTecSessionTokenRequest(Callback<Response_SessionToken> onComplete);
    void GetPaypalUserData(const std::string& code, const std::string& scope, PaypalCallback onComplete);
    // Always called back, with empty ratings on any failure.
    void GetAppRatings(std::function<void(RatingResponseData)> onComplete,
                       std::optional<int> timeoutSeconds = std::nullopt);
    void SendTrustpilotLinkRequest(const std::string& email, const std::string& name,
                                   const std::string& locale, Callback<Response_TrustpilotLink> onComplete);
    // Collector records.
    void FireCustomAdImpression(nlohmann::json parameters);
    // How a milestone's post ended: `delivered` when the collector answered
    // 2xx; `statusCode` 0 when no answer came (time-out, dropped connection).
    struct MilestoneResult {
        bool delivered = false;
        int statusCode = 0;
        std::string answer;
    };
    using MilestoneCallback = std::function<void(const MilestoneResult&)>;
    // Posts the milestone with a new request id; the completion runs on
    // success and failure alike.
    void FireMilestone(const std::string& milestoneId, std::int32_t coins, MilestoneCallback onCompletion);
    // The milestone record's payload with the envelope's members, the request
    // id given; kept by a caller that may have to send it again unchanged.
    nlohmann::json BuildMilestonePayload(const std::string& milestoneId, std::int32_t coins,
                                         const std::string& requestId) const;
    // Posts a payload of BuildMilestonePayload as it is.
    void SendMilestonePayload(const nlohmann::json& payload, MilestoneCallback onCompletion);
    // The collector body {"data": ..., "type": ...} of a record.
    std::string GetGameLikeEncryptedPayload(const std::optional<nlohmann::json>& object,
                                            const std::optional<std::string>& type) const;
    // The collector body of a payload text that already holds the envelope's members.
    std::string SealCollectorRecord(const std::string& text, const std::optional<std::string>& type) const;

    // The status request's members (before the envelope's own).
    nlohmann::json BuildUserStatusPayload() const;
    // "installed_games" into the status body.
    static void AppendInstalledGames(nlohmann::json& payload);
    // The ping; at most one is on its way (its retries included).
    void CallPing();
    bool IsPinging() const { return _pinging; }

    // Applies a balance answer in the order the coin features rely on: a new
    // active period resets the coin state; the offer-wall and tasks features
    // reserve the coins they fly themselves; the backend coins detector
    // reserves the rest of the increase; then the holders of the data take
    // the answer, and OnBalanceUpdate is raised.
    void ApplyBalanceAnswer(const BalanceData& answer);

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    using Completion = std::function<void(Server&, const engine::HttpResponse&)>;

    // Sends the request; the completion runs only while this Server lives.
    void Send(engine::HttpRequest request, Completion onComplete);
    // Builds the envelope body and sends; a body that cannot be sealed fails
    // the request (its completion gets the failure in a later frame).
    void SendEnveloped(const std::string& url, const std::optional<nlohmann::json>& payload,
                       int timeoutSeconds, Completion onComplete);
    void FailLater(const std::string& reason, Completion onComplete);

    void OnUserStatusAnswer(const engine::HttpResponse& response, const std::string& url);
    void ApplyStatusAnswer(const StatusData& status);
    void SetServerTime(const StatusData& status);
    void OnChainStatus();
    void OnChainBalance(bool received);
    void OnChainPayouts(std::optional<std::vector<Response_Payout>> payouts);
    void ShowChainNoConnection();
    void RetryFromNoConnection();
    // Goes back from the chain's no-connection screen when it is on show.
    void CloseNoConnectionScreen();
    void FinishChain();
    void SendPing(int attempt);

    template <typename T>
    void SendForRecord(const std::string& url, const std::optional<nlohmann::json>& payload,
                       int timeoutSeconds, const std::string& expected, Callback<T> onComplete);

    std::shared_ptr<engine::HttpClient> _client;
    // This is the live Server (not a duplicate that removes itself).
    bool _isPrimary = false;
    std::set<engine::RequestId> _pending;
    PingSettings _pingSettings;
    UIStateBase* _loading = nullptr;

    bool _checkBanStatus = true;
    bool _showInternetPopup = true;
    bool _processingClaimRequest = false;
    bool _processingOpenRequest = false;
    bool _getUserStatusCompleted = false;
    std::string _getUserStatusError;
    std::string _getUserStatusPayloadError;
    std::optional<StatusData> _responseCheckStatus;
    std::optional<BalanceData> _balanceResponse;
    std::string _platform;
    std::string _applicationIdentifier;
    std::string _applicationVersion;
    bool _updateDataInProgress = false;
    // The running chain stopped at a screen (ban, restricted, no connection).
    bool _stoppedAtScreen = false;
    // ... at the no-connection screen, whose retry goes on with it.
    bool _stoppedAtNoConnection = false;
    // The chain opened the no-connection screen and nothing has closed it
    // since; a later refresh may stop or finish while it is still up.
    bool _noConnectionScreenOpen = false;
    bool _isLoading = false;
    int _loadingHolds = 0;
    std::optional<TimePoint> _firstOpenTimestampUtc;
    bool _timeOffsetRefreshing = false;
    std::optional<TimePoint> _fetchedTime;
    mutable std::optional<std::optional<TimePoint>> _vpnBanExpiresAt;
    bool _pinging = false;
};

}  // namespace trelvik
