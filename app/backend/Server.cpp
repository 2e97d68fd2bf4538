#include "app/backend/Server.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <utility>

#include "app/ads/TR_AdsSystem.h"
#include "app/balance/BackendCoinsDetector.h"
#include "app/balance/BalanceService.h"
#include "app/cashout/CashoutController.h"
#include "app/backend/EnvelopeLog.h"
#include "app/backend/EnvironmentUtils.h"
#include "app/backend/LogRedaction.h"
#include "app/balance/PendingRewardsQueue.h"
#include "app/balance/UI_BalanceGoalController.h"
#include "app/backend/UserIdentificationSystem.h"
#include "app/records/backend/Request_CreatePayout.h"
#include "app/records/backend/Request_GetPayoutDetails.h"
#include "app/records/backend/Request_Token.h"
#include "app/cashout/FaceTec.h"
#include "app/cashout/PaypalSystem.h"
#include "app/core/ApplicationInfo.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/assets/AssetsLoaderSystem.h"
#include "app/core/localization/LanguageCodes.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/logging/CaughtException.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/records/remoteconfig/AdSystemConfig.h"
#include "app/startup/Initialization.h"
#include "app/startup/ReinitSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/TimeStamp.h"
#include "app/core/utils/TimeUtility.h"
#include "app/earning/MoneySafeSystem.h"
#include "app/earning/TasksSystem.h"
#include "app/records/remoteconfig/GameAppsData.h"
#include "app/earning/games/InstalledGamesUtility.h"
#include "app/earning/games/LocalGamesSystem.h"
#include "app/records/remoteconfig/OfferwallConfigItem.h"
#include "app/earning/offerwall/OfferwallSystem.h"
#include "app/trust/ConsentManagementSystem.h"
#include "app/ui/InGameMessageController.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/UICommander.h"
#include "app/ui/states/UIStateBase.h"
#include "engine/net/CurlHttpClient.h"
#include "kits/KitRegistry.h"

namespace trelvik {

namespace {

using nlohmann::json;

constexpr const char* kCheckStatusPath = "/user/check_status";
constexpr const char* kBalancePath = "/user/balance";
constexpr const char* kPayoutsPath = "/user/payouts";
constexpr const char* kPayoutDetailsPath = "/user/payouts/payout";
constexpr const char* kCreatePayoutPath = "/user/payouts/create";
constexpr const char* kPushTokenPath = "/user/push_token";
constexpr const char* kInvitedPath = "/user/invited";
constexpr const char* kFacetecSessionTokenPath = "/user/facetec/session_token";
constexpr const char* kPaypalUserDataPath = "/paypal/user_data";
constexpr const char* kClaimKeysPath = "/money_safe/claim_keys";
constexpr const char* kOpenSafePath = "/money_safe/open";
constexpr const char* kAppRatingPath = "/app_rating?app=";
constexpr const char* kTrustpilotPath = "/trustpilot_review_invitation?app=";

// Server time minus device time, in the clock's ticks; zero until a status
// answer of the live Server gives it.
std::atomic<Server::Duration::rep> gOffsetTicks{0};
// The Server whose offset the clock follows (a reload makes the next one
// before the last one is gone).
const Server* gTimeSourceOwner = nullptr;

// The connection completed and the backend answered 2xx.
bool IsTransportSuccess(const engine::HttpResponse& response) {
    return response.IsSuccess() && response.statusCode >= 200 && response.statusCode < 300;
}

// The transport's error text; for an answer outside 2xx that the transport
// took as a success (a 3xx), the status line.
std::string TransportErrorText(const engine::HttpResponse& response) {
    if (!response.errorText.empty()) return response.errorText;
    if (!IsTransportSuccess(response)) return engine::HttpStatusErrorText(response.statusCode);
    return {};
}

// How the transfer ended, in the transport's three words.
std::string ResultText(const engine::HttpResponse& response) {
    if (IsTransportSuccess(response)) return "Success";
    if (response.HasHttpAnswer()) return "ProtocolError";
    return "ConnectionError";
}

void Report(const std::string& what, std::exception_ptr error) {
    LogCaughtException(TrelvikLogger::Channel(), what, error);
}

// Success answers of the sealed requests must come sealed; error answers may be plain.
AnswerSealing SealingOf(const engine::HttpResponse& response) {
    return IsTransportSuccess(response) ? AnswerSealing::Required : AnswerSealing::Optional;
}

// The record of an opened answer, read from its one parse.
template <typename T>
T ReadRecord(const OpenedAnswer& answer) {
    if (!answer.value) throw RecordParseError("", "the answer is not JSON (" + answer.parseError + ")");
    T record{};
    record_json::ReadValue(*answer.value, record);
    return record;
}

// A successful enveloped answer read as T. An answer that cannot be
// decrypted or read is reported and gives none; so does a failed request.
template <typename T>
std::optional<T> ReadAnswer(const std::string& url, const engine::HttpResponse& response, const std::string& what) {
    if (!IsTransportSuccess(response)) return std::nullopt;
    try {
        return ReadRecord<T>(ServerEncryption::OpenResponse(url, response.BodyText(), AnswerSealing::Required));
    } catch (...) {
        Report("reading the " + what, std::current_exception());
        return std::nullopt;
    }
}

// Runs one step of applying an answer; a step that throws is reported and
// the next steps still run.
template <typename Step>
void Guarded(const char* what, Step&& step) {
    try {
        step();
    } catch (...) {
        Report(what, std::current_exception());
    }
}

void CrashLog(const std::string& line) {
    kits::Registry::CrashReports()->Log(line);
}

// Counts and cuts UTF-8 text by characters, never inside one.
// Counted a block of bytes at a time (a loop of a fixed count the compiler
// turns into vector code): an answer may be megabytes.
std::size_t CharacterCount(const std::string& text) {
    const auto starts = [](char c) { return static_cast<std::size_t>((static_cast<unsigned char>(c) & 0xC0) != 0x80); };
    constexpr std::size_t kBlock = 32;
    std::size_t count = 0;
    std::size_t i = 0;
    for (; i + kBlock <= text.size(); i += kBlock) {
        unsigned block = 0;
        for (std::size_t k = 0; k < kBlock; ++k) block += static_cast<unsigned>(starts(text[i + k]));
        count += block;
    }
    for (; i < text.size(); ++i) count += starts(text[i]);
    return count;
}

std::string FirstCharacters(const std::string& text, std::size_t characters) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (seen == characters) return text.substr(0, i);
            ++seen;
        }
    }
    return text;
}

// A logged answer or payload: personal data masked, secrets removed.
std::string ForLog(const std::string& text) {
    return LogRedaction::RedactJsonText(text);
}

// A collector payload for the log: the identifiers are masked too.
std::string PayloadForLog(const std::string& text) {
    auto parsed = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_object()) {
        for (const char* member : {"idfa", "idfv", "trelvik_user_id"})
            if (parsed.contains(member)) parsed[member] = "***";
        return LogRedaction::RedactJsonText(parsed.dump());
    }
    return LogRedaction::RedactJsonText(text);
}

// ---- what the backend client reads of the remote configuration

TR_RemoteConfigSystem* Config() {
    return TR_RemoteConfigSystem::Instance();
}

std::optional<GameAppsData> GamesCatalogue() {
    auto* config = Config();
    return config ? config->gaming_apps_data.value : std::nullopt;
}

std::optional<AdSystemConfig> AdConfig() {
    auto* config = Config();
    return config ? config->ad_system_config.value : std::nullopt;
}

std::optional<OfferwallConfigItem> OfferwallConfig() {
    auto* config = Config();
    return config ? config->offerwall_config.value : std::nullopt;
}

std::string ServerDataText() {
    auto* config = Config();
    return config ? config->server_data.value : std::string();
}

std::map<std::string, std::string> FeatureSettings() {
    auto* config = Config();
    return config ? config->GetFeatureSettings() : std::map<std::string, std::string>();
}

bool CashoutAgeGenderEnabled() {
    auto* config = Config();
    return config && config->cashout_age_gender_enable.value;
}

std::string ServerErrorOfUnreadableAnswer(const std::string& reason) {
    return "The status answer could not be read: " + reason;
}

}  // namespace

// ---- settings

bool PingSettings::IsValidKey(const std::string& key) {
    return key.size() == 64 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// ---- lifecycle

void Server::Awake() {
    Singleton<Server>::Awake();
    if (!IsPrimaryInstance()) return;
    _platform = ApplicationInfo::Platform();
    _applicationIdentifier = ApplicationInfo::Identifier();
    _applicationVersion = ApplicationInfo::Version();

    // Until this Server has a status answer, its clock is the device's.
    gOffsetTicks = 0;
    TimeUtility::SetServerTimeSource([] { return SynchedTimeUtcNow(); });
    gTimeSourceOwner = this;

    // The envelope's log lines: breadcrumbs and the product's channel.
    EnvelopeLog::SetCrashReportSink([](const EnvelopeLog::Message& message) { CrashLog(message()); });
    EnvelopeLog::SetProductSink([](const EnvelopeLog::Message& message) { TrelvikLogger::Log(message); });
    // The string table's load leaves a network breadcrumb like every request.
    LocalizationSystem::SetBreadcrumbHook([](const LocalizationBreadcrumb& b) {
        LogNetworkBreadcrumb(b.location, static_cast<int>(b.responseCode), b.contentType, b.body, b.expectedType);
    });
    // "game_launch" and "game_install" carry the game's rank of the last
    // status answer.
    TR_AnalyticsSystem::Sources().gameRanks = []() -> std::optional<std::vector<GameRank>> {
        auto* server = Server::Instance();
        if (!server || !server->ResponseCheckStatus()) return std::nullopt;
        return server->ResponseCheckStatus()->game_ranks;
    };
    // The images of the hyper games and of the payout options come from the
    // last status answer.
    AssetsLoaderSystem::Sources().lastStatus = []() -> std::optional<StatusData> {
        auto* server = Server::Instance();
        if (!server || !server->ResponseCheckStatus()) return std::nullopt;
        return *server->ResponseCheckStatus();
    };

    _isPrimary = true;
    if (!_client) _client = std::make_shared<engine::CurlHttpClient>();
    if (_client->AttachedWorld() != &GetWorld()) _client->Attach(GetWorld());
}

void Server::Start() {
    // A reload waits for a refresh on its way, but not for one that stopped
    // at a screen (the user may stay there for good).
    if (auto* reinit = ReinitSystem::Instance()) {
        auto self = engine::RefTo(this);
        reinit->SetIsLoadingQuery([self] {
            auto* server = self.Get();
            return server && server->IsRefreshing();
        });
    }
}

void Server::OnDestroy() {
    if (_client) {
        for (auto id : _pending) _client->Abort(id);
        // The world may go before the transport: it no longer pumps it.
        if (_isPrimary && _client->AttachedWorld() == &GetWorld()) _client->Detach();
    }
    _pending.clear();
    if (gTimeSourceOwner == this) {
        TimeUtility::SetServerTimeSource({});
        gOffsetTicks = 0;
        gTimeSourceOwner = nullptr;
    }
    Singleton<Server>::OnDestroy();
}

void Server::SetHttpClient(std::shared_ptr<engine::HttpClient> client) {
    if (_client && client != _client) {
        for (auto id : _pending) _client->Abort(id);
        _pending.clear();
        if (_isPrimary && _client->AttachedWorld() == &GetWorld()) _client->Detach();
    }
    _client = std::move(client);
    if (_isPrimary && _client && _client->AttachedWorld() != &GetWorld()) _client->Attach(GetWorld());
}

void Server::OnApplicationFocus(bool focused) {
    if (!focused) return;
    auto* consent = ConsentManagementSystem::Instance();
    if (consent && !consent->IsConsentRefused()) TryUpdateData();
}

// ---- time

Server::Duration Server::Offset() const {
    return Duration(gOffsetTicks.load());
}

Server::TimePoint Server::SynchedTimeUtcNow() {
    return TimeUtility::DeviceUtcNow() + Duration(gOffsetTicks.load());
}

std::optional<Server::TimePoint> Server::VpnBanExpiresAt() const {
    if (!_vpnBanExpiresAt) {
        std::optional<TimePoint> expiry;
        if (_responseCheckStatus && !_responseCheckStatus->vpn_ban_expires_at.empty()) {
            TimePoint parsed;
            if (TimeUtility::TryParseUtcTimestamp(_responseCheckStatus->vpn_ban_expires_at, parsed))
                expiry = parsed;
        }
        _vpnBanExpiresAt = expiry;
    }
    return *_vpnBanExpiresAt;
}

void Server::SetServerTime(const StatusData& status) {
    _vpnBanExpiresAt.reset();
    TimePoint serverTime;
    if (TimeUtility::TryParseUtcTimestamp(status.server_time, serverTime)) {
        _fetchedTime = serverTime;
        if (gTimeSourceOwner == this) gOffsetTicks = (serverTime - TimeUtility::DeviceUtcNow()).count();
    } else {
        TrelvikLogger::Log(
            [] { return std::string("The status answer's server_time does not read; the offset is kept"); },
            LogSeverity::Warning);
    }
    _timeOffsetRefreshing = false;
}

// ---- loading state and the refresh chain

void Server::SetIsLoading(bool loading) {
    _isLoading = loading;
    OnLoadingStateChanged.Raise();
}

void Server::HoldLoading() {
    ++_loadingHolds;
    OnLoadingStateChanged.Raise();
}

void Server::ReleaseLoading() {
    if (_loadingHolds == 0) return;
    --_loadingHolds;
    OnLoadingStateChanged.Raise();
}

bool Server::CanUpdateData() const {
    auto* consent = ConsentManagementSystem::Instance();
    if (!consent || !consent->IsConsentGiven()) return false;
    auto* initialization = Initialization::Instance();
    if (!initialization || !initialization->IsInitialized()) return false;
    // A chain that stopped at the no-connection screen does not hold every
    // later refresh: the user may leave that screen without the retry.
    if (_updateDataInProgress && !_stoppedAtNoConnection) return false;
    if (FaceTec::FaceTecStarted) return false;
    if (auto* ads = TR_AdsSystem::Instance(); ads && ads->DisplayingAd) return false;
    return true;
}

void Server::TryUpdateData() {
    if (!CanUpdateData()) return;
    _updateDataInProgress = true;
    _stoppedAtScreen = false;
    _stoppedAtNoConnection = false;
    SetIsLoading(true);
    RequestUserData();
}

void Server::RequestUserData() {
    GetUserStatusRequest([this] { OnChainStatus(); });
}

void Server::OnChainStatus() {
    if (!_getUserStatusCompleted && _showInternetPopup) {
        ShowChainNoConnection();
        return;
    }
    if (ShouldShowBanPopup()) {
        _stoppedAtScreen = true;
        if (auto* commander = UICommander::Instance()) commander->ShowBanScreen();
        return;
    }
    if (ShouldShowRestrictedPopup()) {
        _stoppedAtScreen = true;
        if (auto* commander = UICommander::Instance()) commander->ShowRestrictedScreen();
        return;
    }
    GetUserBalanceRequest([this](std::optional<BalanceData> answer) { OnChainBalance(answer.has_value()); });
}

void Server::OnChainBalance(bool received) {
    if (!received && _showInternetPopup) {
        ShowChainNoConnection();
        return;
    }
    SendGetPayoutsListRequest(
        [this](std::optional<std::vector<Response_Payout>> payouts) { OnChainPayouts(std::move(payouts)); });
}

void Server::OnChainPayouts(std::optional<std::vector<Response_Payout>> payouts) {
    if (!payouts && _showInternetPopup) {
        ShowChainNoConnection();
        return;
    }
    Guarded("handing the payouts to the cashout controller", [&] {
        if (auto* cashout = CashoutController::Instance()) cashout->SetPayouts(std::move(payouts));
    });
    FinishChain();
}

namespace {

bool NoConnectionScreenShown() {
    auto* commander = UICommander::Instance();
    return commander && commander->ShownScreen() == UICommander::kNoInternetScreen;
}

}  // namespace

void Server::ShowChainNoConnection() {
    _stoppedAtScreen = true;
    _stoppedAtNoConnection = true;
    // A refresh started while the screen was up failed too: the screen stays,
    // and its retry goes on with this chain.
    if (_noConnectionScreenOpen && NoConnectionScreenShown()) return;
    if (_loading) _loading->Activate(false);
    auto* commander = UICommander::Instance();
    if (!commander) return;
    _noConnectionScreenOpen = true;
    auto self = engine::RefTo(this);
    commander->ShowNoInternetScreen([self] {
        if (auto* server = self.Get()) server->RetryFromNoConnection();
    });
}

// "Try again" always does something while its screen is up: it sends the
// stopped chain again a second later, or, when a refresh started since (the
// app regained focus) has taken over, it closes the screen and leaves the
// loading state to that refresh, or closes that too when it has finished.
void Server::RetryFromNoConnection() {
    // The button of a screen that has closed since.
    if (!NoConnectionScreenShown()) return;
    _noConnectionScreenOpen = false;
    auto* ui = TR_UISystem::Instance();
    if (ui) ui->OnBack();
    if (!_stoppedAtNoConnection) {
        if (ui && !_updateDataInProgress && _loading && ui->ActiveState() == _loading) ui->OnBack();
        return;
    }
    _stoppedAtScreen = false;
    _stoppedAtNoConnection = false;
    auto self = engine::RefTo(this);
    GetWorld().Routines().Delay(
        kRetryDelaySeconds,
        [self] {
            if (auto* live = self.Get()) Guarded("the refresh's retry", [live] { live->RequestUserData(); });
        },
        this);
}

void Server::CloseNoConnectionScreen() {
    auto* ui = TR_UISystem::Instance();
    if (!_noConnectionScreenOpen || !ui || !NoConnectionScreenShown()) return;
    _noConnectionScreenOpen = false;
    ui->OnBack();
}

void Server::FinishChain() {
    // A refresh that succeeds while the no-connection screen is up closes it
    // and, with the loading state under it, returns the user where they were.
    CloseNoConnectionScreen();
    if (auto* ui = TR_UISystem::Instance(); ui && _loading && ui->ActiveState() == _loading) ui->OnBack();
    Guarded("OnDataChanged", [this] { OnDataChanged.Raise(); });
    Guarded("OnLoadingStateChanged", [this] { SetIsLoading(false); });
    _updateDataInProgress = false;
    _stoppedAtScreen = false;
    _stoppedAtNoConnection = false;
    Guarded("the messages after a refresh", [] {
        if (auto* messages = InGameMessageController::Instance()) messages->CheckMessagesOnFocus(nullptr);
    });
}

bool Server::ShouldShowBanPopup() const {
    return _checkBanStatus && Status == UserStatus::Banned && !VpnBanExpiresAt().has_value();
}

bool Server::ShouldShowRestrictedPopup() const {
    return _checkBanStatus && Status == UserStatus::Restricted;
}

bool Server::ShouldShowRestrictedRegionPopup() const {
    return _getUserStatusPayloadError == "not_supported_country";
}

// ---- building and sending requests

std::string Server::ApiUrl(const std::string& path) {
    std::string base = EnvironmentUtils::ApiEndpoint();
    if (!base.empty() && base.back() == '/' && !path.empty() && path.front() == '/') base.pop_back();
    return base + path;
}

engine::HttpRequest Server::CreateWebRequest(const std::string& url,
                                             const std::optional<std::string>& payload,
                                             engine::HttpMethod method,
                                             std::optional<int> timeoutSeconds) const {
    engine::HttpRequest request(method, url);
    if (payload && !payload->empty()) request.SetBody(*payload);
    request.SetTimeout(static_cast<double>(timeoutSeconds.value_or(kDefaultTimeoutSeconds)));
    request.AddHeader("Content-Type", "application/json");
    request.AddHeader("Accept-Encoding", "application/json");
    request.AddHeader("TR-Bundle-ID", _applicationIdentifier);
    request.AddHeader("TR-Bundle-Version", _applicationVersion);
    request.AddHeader("TR-Platform", _platform);
    return request;
}

PayloadStamp Server::CurrentStamp() {
    PayloadStamp stamp;
    stamp.request_timestamp = TimeStamp::FormatRoundTrip(SynchedTimeUtcNow());
    if (auto* ids = UserIdentificationSystem::Instance()) {
        stamp.idfa = ids->IDFAText();
        stamp.idfv = ids->IDFVText();
        stamp.trelvik_user_id = ids->TrelvikUserIdText();
    }
    return stamp;
}

void Server::Send(engine::HttpRequest request, Completion onComplete) {
    if (!_client) {
        FailLater("no HTTP client", std::move(onComplete));
        return;
    }
    auto self = engine::RefTo(this);
    auto id = std::make_shared<engine::RequestId>(0);
    *id = _client->Send(std::move(request),
                        [self, id, onComplete = std::move(onComplete)](const engine::HttpResponse& response) {
                            Server* server = self.Get();
                            if (!server) return;
                            server->_pending.erase(*id);
                            try {
                                onComplete(*server, response);
                            } catch (...) {
                                Report("a backend request's completion", std::current_exception());
                            }
                        });
    _pending.insert(*id);
}

void Server::FailLater(const std::string& reason, Completion onComplete) {
    auto self = engine::RefTo(this);
    GetWorld().Routines().Delay(
        0,
        [self, reason, onComplete = std::move(onComplete)] {
            Server* server = self.Get();
            if (!server) return;
            try {
                onComplete(*server, engine::HttpResponse::Failure(engine::HttpError::InvalidRequest, reason));
            } catch (...) {
                Report("a backend request's completion", std::current_exception());
            }
        },
        this);
}

void Server::SendEnveloped(const std::string& url, const std::optional<json>& payload, int timeoutSeconds,
                           Completion onComplete) {
    std::string body;
    try {
        body = ServerEncryption::GetEncryptedPayload(url, payload, CurrentStamp());
    } catch (const std::exception& e) {
        TrelvikLogger::Exception(e, LogSeverity::Error, "the request body could not be sealed");
        FailLater(std::string("the request body could not be sealed: ") + e.what(), std::move(onComplete));
        return;
    }
    Send(CreateWebRequest(url, body, engine::HttpMethod::Post, timeoutSeconds), std::move(onComplete));
}

template <typename T>
void Server::SendForRecord(const std::string& url, const std::optional<json>& payload, int timeoutSeconds,
                           const std::string& expected, Callback<T> onComplete) {
    SendEnveloped(
        url, payload, timeoutSeconds,
        [url, expected, onComplete = std::move(onComplete)](Server&, const engine::HttpResponse& response) {
            std::optional<T> answer;
            if (IsTransportSuccess(response)) {
                // Only reading the answer is guarded: an error in the
                // callback is the callback's own.
                try {
                    const auto opened =
                        ServerEncryption::OpenResponse(url, response.BodyText(), AnswerSealing::Required);
                    LogNetworkBreadcrumb(url, response.statusCode, response.ContentType(), opened, expected);
                    answer = ReadRecord<T>(opened);
                } catch (...) {
                    Report("reading the " + expected + " answer", std::current_exception());
                    answer.reset();
                }
            }
            if (onComplete) onComplete(std::move(answer));
        });
}

// ---- breadcrumbs

void Server::LogNetworkBreadcrumb(const std::string& url, int statusCode, const std::string& contentType,
                                  const std::string& body, const std::string& expectedType) {
    OpenedAnswer answer{body, nullptr, {}};
    auto parsed = json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_discarded()) answer.value = std::make_shared<const json>(std::move(parsed));
    LogNetworkBreadcrumb(url, statusCode, contentType, answer, expectedType);
}

void Server::LogNetworkBreadcrumb(const std::string& url, int statusCode, const std::string& contentType,
                                  const OpenedAnswer& answer, const std::string& expectedType) {
    auto crashReports = kits::Registry::CrashReports();
    auto orNull = [](const std::string& value) { return value.empty() ? std::string("null") : value; };
    crashReports->SetCustomKey("net_status", std::to_string(statusCode));
    crashReports->SetCustomKey("net_url", orNull(LogRedaction::RedactUrl(url)));
    crashReports->SetCustomKey("net_content_type", orNull(contentType));
    crashReports->SetCustomKey("net_expected", orNull(expectedType));
    // A line, not a copy of the answer: the first characters of its redacted form.
    const std::string safe = answer.text.empty() ? std::string()
                             : answer.breadcrumb ? answer.breadcrumb->Get()
                             : answer.value      ? LogRedaction::ForBreadcrumb(*answer.value)
                                                 : LogRedaction::BreadcrumbOfText(answer.text);
    crashReports->SetCustomKey("net_body_preview", safe.empty()
                                                       ? std::string("null")
                                                       : FirstCharacters(safe, kBodyPreviewCharacters));
    crashReports->Log(safe.empty() ? std::string("net_body: null")
                                   : "net_body[" + std::to_string(CharacterCount(answer.text)) + " chars]: " + safe);
}

// ---- the status request

json Server::BuildUserStatusPayload() const {
    json payload = json::object();
    auto* storage = StorageSystem::Instance();

    // 1. The analytics instance id, when it changed.
    if (auto* analytics = TR_AnalyticsSystem::Instance()) {
        const auto& id = analytics->AnalyticsInstanceId();
        if (id && !id->empty() && (!storage || storage->storedAnalyticsInstanceId.Value() != *id))
            payload["app_instance_id"] = *id;
    }
    // 2. The language, while a change is not yet told.
    if (storage && storage->storedCurrentLanguageUpdated.Value()) {
        const std::string code = LanguageCodes::FirstCode(storage->storedCurrentLanguage.Value());
        if (!code.empty()) payload["locale"] = code;
    }
    // 3. The attribution id, when it changed.
    if (auto* initialization = Initialization::Instance()) {
        const std::string& id = initialization->AppsFlyerId;
        if (!id.empty() && (!storage || storage->storedAppsFlyerId.Value() != id))
            payload["appsflyer_id"] = id;
    }
    // 4. The maker's games, and this app while it shows ads.
    json games = json::array();
    if (auto catalogue = GamesCatalogue()) {
        for (const auto& game : catalogue->gameApps)
            games.push_back({{"bundle_id", game.bundle_id},
                             {"app_name", game.app_name},
                             {"link_notification_image", game.link_notification_image},
                             {"min_supported_version", std::to_string(game.min_supported_version)}});
    }
    if (auto* ads = TR_AdsSystem::Instance(); ads && !ads->AdsDisabled) {
        auto adConfig = AdConfig();
        if (adConfig && !adConfig->ads_game_icon_link.empty())
            games.push_back({{"bundle_id", _applicationIdentifier},
                             {"app_name", ApplicationInfo::ProductName()},
                             {"link_notification_image", adConfig->ads_game_icon_link},
                             {"min_supported_version", "100"}});
    }
    payload["available_games"] = std::move(games);
    // 5. The offer walls.
    if (auto offerwalls = OfferwallConfig(); offerwalls && !offerwalls->offerwall_providers.empty()) {
        json walls = json::array();
        for (const auto& provider : offerwalls->offerwall_providers)
            walls.push_back({{"provider_id", provider.provider_id},
                             {"app_name", provider.app_name},
                             {"link_notification_image", provider.link_notification_image}});
        payload["available_offerwalls"] = std::move(walls);
    }
    // 6. The settings, when they (or the environment) changed since the
    // backend last took them.
    const auto featureSettings = FeatureSettings();
    const std::string serverData = ServerDataText();
    const bool unchanged =
        storage && storage->storedFeatureSettings.Value().dict == featureSettings &&
        storage->storedServerDataV2.Value() == serverData &&
        storage->storedServerDataEnvironmentKey.Value() == EnvironmentUtils::EnvironmentKey();
    if (!unchanged) {
        payload["settings"] = serverData;
        if (!featureSettings.empty()) payload["feature_settings"] = featureSettings;
    }
    // 7. The installed games.
    AppendInstalledGames(payload);
    return payload;
}

void Server::AppendInstalledGames(json& payload) {
    json installed = json::array();
    for (const auto& game : InstalledGamesUtility::GetInstalledGamesPlatform())
        installed.push_back({{"bundle_id", game.bundle_id}, {"version", game.version}});
    payload["installed_games"] = std::move(installed);
}

void Server::GetUserStatusRequest(std::function<void()> onComplete, std::optional<int> timeoutSeconds) {
    // A region answer is about that request only.
    _getUserStatusPayloadError.clear();
    std::optional<json> payload;
    try {
        payload = BuildUserStatusPayload();
    } catch (...) {
        Report("building the status request", std::current_exception());
        payload = json::object();
    }
    _timeOffsetRefreshing = true;
    const std::string url = ApiUrl(kCheckStatusPath);
    SendEnveloped(
        url, payload, timeoutSeconds.value_or(kUserDataTimeoutSeconds),
        [url, onComplete = std::move(onComplete)](Server& server, const engine::HttpResponse& response) {
            server.OnUserStatusAnswer(response, url);
            if (onComplete) onComplete();
        });
}

void Server::OnUserStatusAnswer(const engine::HttpResponse& response, const std::string& url) {
    // 1.
    Status = UserStatus::Unknown;
    _getUserStatusCompleted = IsTransportSuccess(response);
    _getUserStatusError = TransportErrorText(response);
    _timeOffsetRefreshing = false;

    // 2.
    if (_getUserStatusCompleted) {
        const std::string raw = response.BodyText();
        std::string decrypted;
        try {
            auto opened = ServerEncryption::OpenResponse(url, raw, AnswerSealing::Required);
            LogNetworkBreadcrumb(url, response.statusCode, response.ContentType(), opened, "StatusData");
            _responseCheckStatus = ReadRecord<StatusData>(opened);
            decrypted = std::move(opened.text);
            _vpnBanExpiresAt.reset();
            Guarded("LocalGamesSystem::CheckAppsInstalled", [] {
                if (auto* games = LocalGamesSystem::Instance()) games->CheckAppsInstalled();
            });
        } catch (const std::exception& e) {
            Report("reading the status answer", std::current_exception());
            CrashLog("Check Status Response | result:" + ResultText(response) + " | error:" + e.what() +
                     " | response:" + LogRedaction::BreadcrumbOfText(raw) +
                     " | decryptedResponse:" + LogRedaction::BreadcrumbOfText(decrypted));
            _responseCheckStatus.reset();
            _vpnBanExpiresAt.reset();
            // An answer that cannot be read counts as a server error, so the
            // ban and restricted checks are never skipped by it.
            _getUserStatusCompleted = false;
            _getUserStatusError = ServerErrorOfUnreadableAnswer(e.what());
        }
        // 3.
        if (_responseCheckStatus) ApplyStatusAnswer(*_responseCheckStatus);
        return;
    }

    // 4.
    if (response.statusCode == 422) {
        try {
            const auto opened = ServerEncryption::OpenResponse(url, response.BodyText(), AnswerSealing::Optional);
            if (opened.value && opened.value->is_object()) {
                auto error = opened.value->find("error");
                if (error != opened.value->end() && error->is_string())
                    _getUserStatusPayloadError = error->get<std::string>();
            }
        } catch (...) {
            Report("reading the status request's 422 answer", std::current_exception());
        }
    }
}

void Server::ApplyStatusAnswer(const StatusData& status) {
    Guarded("storing what the status request told", [] {
        auto* storage = StorageSystem::Instance();
        if (!storage) return;
        std::string instanceId;
        if (auto* analytics = TR_AnalyticsSystem::Instance(); analytics && analytics->AnalyticsInstanceId())
            instanceId = *analytics->AnalyticsInstanceId();
        storage->storedAnalyticsInstanceId.SetValue(instanceId);
        if (auto* initialization = Initialization::Instance())
            storage->storedAppsFlyerId.SetValue(initialization->AppsFlyerId);
        storage->storedCurrentLanguageUpdated.SetValue(false);
        storage->storedFeatureSettings.MutableValue().dict = FeatureSettings();
        storage->storedFeatureSettings.Save();
    });
    Guarded("UserIdentificationSystem::OnTrelvikUserIdReceived", [&] {
        if (auto* ids = UserIdentificationSystem::Instance())
            ids->OnTrelvikUserIdReceived(status.trelvik_user_id);
    });
    Guarded("CashoutController::SetData", [&] {
        if (auto* cashout = CashoutController::Instance()) cashout->SetData(status);
    });
    SetServerTime(status);
    // The user's standing.
    if (status.ban_status == "banned")
        Status = UserStatus::Banned;
    else if (status.ban_status == "restricted")
        Status = UserStatus::Restricted;
    else if (status.ban_status == "not_banned")
        Status = UserStatus::Trelvik;
    else
        Status = UserStatus::Unknown;
    if (status.use_ad_fallback) Status = UserStatus::AdFallback;

    if (status.ping_required) Guarded("the ping", [this] { CallPing(); });
    if (status.settings_update_success) {
        Guarded("storing the settings the backend took", [] {
            auto* storage = StorageSystem::Instance();
            if (!storage) return;
            storage->storedServerDataV2.SetValue(ServerDataText());
            storage->storedServerDataEnvironmentKey.SetValue(EnvironmentUtils::EnvironmentKey());
        });
    }
    Guarded("AssetsLoaderSystem::DownloadHyperGameImage", [] {
        if (auto* assets = AssetsLoaderSystem::Instance()) assets->DownloadHyperGameImage();
    });
    Guarded("ConsentManagementSystem::ParseStatusData", [&] {
        if (auto* consent = ConsentManagementSystem::Instance()) consent->ParseStatusData(status);
    });
}

// ---- balance and payouts

void Server::GetUserBalanceRequest(Callback<BalanceData> onComplete, std::optional<int> timeoutSeconds) {
    const std::string url = ApiUrl(kBalancePath);
    SendEnveloped(
        url, std::nullopt, timeoutSeconds.value_or(kUserDataTimeoutSeconds),
        [url, onComplete = std::move(onComplete)](Server& server, const engine::HttpResponse& response) {
            std::optional<BalanceData> answer = ReadAnswer<BalanceData>(url, response, "balance answer");
            if (answer) {
                server._balanceResponse = answer;
                server.ApplyBalanceAnswer(*answer);
            }
            if (onComplete) onComplete(std::move(answer));
        });
}

void Server::ApplyBalanceAnswer(const BalanceData& answer) {
    // 1. A new active period starts from a clean slate (never on the first answer).
    auto* cashout = CashoutController::Instance();
    if (cashout && cashout->BalanceFetched() && answer.active_period != cashout->ActivePeriod()) {
        Guarded("PendingRewardsQueue::ClearQueue", [] {
            if (auto* queue = PendingRewardsQueue::Instance()) queue->ClearQueue();
        });
        Guarded("BalanceService::CompleteTweenImmediately", [] {
            if (auto* balance = BalanceService::Instance()) balance->CompleteTweenImmediately();
        });
        Guarded("BackendCoinsDetector::ResetForNewPeriod", [&] {
            if (auto* detector = BackendCoinsDetector::Instance())
                detector->ResetForNewPeriod(answer.balance);
        });
        if (auto* goal = UI_BalanceGoalController::Active) goal->ClearGoalAnimationFlag();
    }
    // 2. The features that know of credited coins reserve them.
    Guarded("OfferwallSystem::ReservePendingOfferCoins", [] {
        if (auto* offerwalls = OfferwallSystem::Instance()) offerwalls->ReservePendingOfferCoins();
    });
    Guarded("TasksSystem::ReservePendingTaskCoins", [&] {
        if (auto* tasks = TasksSystem::Instance()) tasks->ReservePendingTaskCoins(answer);
    });
    Guarded("BackendCoinsDetector::PreReserveBackendIncrease", [&] {
        if (auto* detector = BackendCoinsDetector::Instance())
            detector->PreReserveBackendIncrease(answer.balance, answer.coin_goal, answer.coin_goal_bonus,
                                                answer.coin_goal_enabled);
    });
    // 3. The holders of the data.
    Guarded("CashoutController::SetData", [&] {
        if (auto* controller = CashoutController::Instance()) controller->SetData(answer);
    });
    Guarded("TasksSystem::SetData", [&] {
        if (auto* tasks = TasksSystem::Instance()) tasks->SetData(answer);
    });
    Guarded("MoneySafeSystem::SetData", [&] {
        if (auto* safe = MoneySafeSystem::Instance()) safe->SetData(answer);
    });
    // 4.
    Guarded("OnBalanceUpdate", [this] { OnBalanceUpdate.Raise(); });
    if (!answer.first_open_timestamp.empty()) {
        TimePoint firstOpen;
        if (TimeUtility::TryParseUtcTimestamp(answer.first_open_timestamp, firstOpen))
            _firstOpenTimestampUtc = firstOpen;
    }
}

void Server::SendGetPayoutsListRequest(Callback<std::vector<Response_Payout>> onComplete) {
    SendForRecord<std::vector<Response_Payout>>(ApiUrl(kPayoutsPath), std::nullopt, kUserDataTimeoutSeconds,
                                                "List<Response_Payout>", std::move(onComplete));
}

void Server::SendGetPayoutDetailsRequest(std::int32_t id, Callback<Response_Payout> onComplete) {
    SendForRecord<Response_Payout>(ApiUrl(kPayoutDetailsPath),
                                   record_json::WriteValue(Request_GetPayoutDetails{id}),
                                   kDefaultTimeoutSeconds, "Response_Payout", std::move(onComplete));
}

void Server::SendCreatePayoutRequest(std::int32_t payoutOptionId, const std::string& email,
                                     const std::string& fullAddress, const std::string& fullName,
                                     std::int32_t age, const std::string& gender,
                                     Callback<Response_CreatePayout> onComplete) {
    const std::int32_t cashoutId =
        CashoutController::Instance() ? CashoutController::Instance()->CurrentCashoutId : 0;
    Request_CreatePayout request;
    request.cashout_id = cashoutId;
    request.payout_option_id = payoutOptionId;
    request.email = email;
    request.full_address = fullAddress;
    request.full_name = fullName;
    json body;
    if (CashoutAgeGenderEnabled()) {
        Request_CreatePayoutAgeGender withAge;
        static_cast<Request_CreatePayout&>(withAge) = request;
        withAge.age = age;
        withAge.gender = gender;
        body = record_json::WriteValue(withAge);
    } else {
        body = record_json::WriteValue(request);
    }
    SendForRecord<Response_CreatePayout>(ApiUrl(kCreatePayoutPath), body, kDefaultTimeoutSeconds,
                                         "Response_CreatePayout", std::move(onComplete));
}

void Server::SendCreateVoucherPayoutRequest(std::int32_t voucherPayoutOptionId,
                                            Callback<Response_CreatePayout> onComplete) {
    Request_CreatePayoutVoucher request;
    request.cashout_id = CashoutController::Instance() ? CashoutController::Instance()->CurrentCashoutId : 0;
    request.voucher_payout_option_id = voucherPayoutOptionId;
    SendForRecord<Response_CreatePayout>(ApiUrl(kCreatePayoutPath), record_json::WriteValue(request),
                                         kDefaultTimeoutSeconds, "Response_CreatePayout",
                                         std::move(onComplete));
}

// ---- the smaller endpoints

void Server::SendUserToken(const std::string& token, BoolCallback onComplete) {
    SendEnveloped(ApiUrl(kPushTokenPath), record_json::WriteValue(Request_Token{token}),
                  kDefaultTimeoutSeconds,
                  [onComplete = std::move(onComplete)](Server&, const engine::HttpResponse& response) {
                      if (onComplete) onComplete(IsTransportSuccess(response) && response.statusCode == 200);
                  });
}

void Server::SendReferralData(const std::string& userId, const std::string& inviterUserId,
                              std::function<void(ReportOutcome)> onComplete) {
    SendEnveloped(ApiUrl(kInvitedPath), json{{"trelvik_user_id", userId}, {"inviter_user_id", inviterUserId}},
                  kDefaultTimeoutSeconds,
                  [onComplete = std::move(onComplete)](Server&, const engine::HttpResponse& response) {
                      if (!onComplete) return;
                      if (IsTransportSuccess(response))
                          onComplete(ReportOutcome::Accepted);
                      else if (response.HasHttpAnswer() && response.statusCode >= 400 && response.statusCode < 500)
                          onComplete(ReportOutcome::Refused);
                      else
                          onComplete(ReportOutcome::Failed);
                  });
}

void Server::ClaimMoneySafeKey(const std::string& userId, std::int32_t taskId, BoolCallback onComplete) {
    if (_processingClaimRequest) return;
    _processingClaimRequest = true;
    const std::string url = ApiUrl(kClaimKeysPath);
    SendEnveloped(
        url, json{{"trelvik_user_id", userId}, {"task_id", taskId}}, kDefaultTimeoutSeconds,
        [url, onComplete = std::move(onComplete)](Server& server, const engine::HttpResponse& response) {
            server._processingClaimRequest = false;
            const bool success = IsTransportSuccess(response);
            if (success) {
                try {
                    ServerEncryption::OpenResponse(url, response.BodyText(), AnswerSealing::Required);
                } catch (...) {
                    Report("reading the key claim's answer", std::current_exception());
                }
            }
            if (onComplete) onComplete(success);
        });
}

void Server::OpenMoneySafe(const std::string& userId, Callback<MoneySafeOpenResponse> onComplete) {
    if (_processingOpenRequest) return;
    _processingOpenRequest = true;
    const std::string url = ApiUrl(kOpenSafePath);
    SendEnveloped(
        url, json{{"trelvik_user_id", userId}}, kDefaultTimeoutSeconds,
        [url, onComplete = std::move(onComplete)](Server& server, const engine::HttpResponse& response) {
            server._processingOpenRequest = false;
            std::optional<MoneySafeOpenResponse> answer;
            if (!response.body.empty())
                answer = ReadAnswer<MoneySafeOpenResponse>(url, response, "money-safe answer");
            if (onComplete) onComplete(std::move(answer));
        });
}

void Server::SendFaceTecSessionTokenRequest(Callback<Response_SessionToken> onComplete) {
    const std::string url = ApiUrl(kFacetecSessionTokenPath);
    SendEnveloped(url, json::object(), kDefaultTimeoutSeconds,
                  [url, onComplete = std::move(onComplete)](Server&, const engine::HttpResponse& response) {
                      auto answer = ReadAnswer<Response_SessionToken>(url, response, "session token answer");
                      if (onComplete) onComplete(std::move(answer));
                  });
}

void Server::GetPaypalUserData(const std::string& code, const std::string& scope, PaypalCallback onComplete) {
    const std::string url = ApiUrl(kPaypalUserDataPath);
    std::string userId;
    if (auto* ids = UserIdentificationSystem::Instance()) userId = ids->TrelvikUserIdText();
    // Plain JSON, not in the envelope; the code is never logged.
    const json body = {{"trelvik_user_id", userId}, {"code", code}, {"scope", scope}};
    Send(CreateWebRequest(url, body.dump(), engine::HttpMethod::Post, kDefaultTimeoutSeconds),
         [url, onComplete = std::move(onComplete)](Server&, const engine::HttpResponse& response) {
             std::optional<PaypalUserData> data;
             if (IsTransportSuccess(response)) {
                 try {
                     // Plain by design: the request is not sealed either.
                     const auto opened =
                         ServerEncryption::OpenResponse(url, response.BodyText(), AnswerSealing::Optional);
                     LogNetworkBreadcrumb(url, response.statusCode, response.ContentType(), opened,
                                          "PaypalDataResponse");
                     data = ReadRecord<PaypalDataResponse>(opened).paypal_data;
                 } catch (...) {
                     Report("reading the PayPal answer", std::current_exception());
                     data.reset();
                 }
             }
             if (!data) {
                 if (onComplete) onComplete(PaypalLoginStatus::Failed, -1, -1, std::nullopt);
                 return;
             }
             Guarded("storing the PayPal account", [&] {
                 auto* storage = StorageSystem::Instance();
                 if (!storage) return;
                 storage->storedPaypalLoggedIn.SetValue(true);
                 const int providerId =
                     PaypalSystem::Instance() ? PaypalSystem::Instance()->GetPaypalProviderId() : -1;
                 // An answer without them (a failed sign-in) leaves the
                 // account's e-mail and name as they were.
                 if (!data->email.empty()) {
                     storage->storedProvidersEmails.MutableValue().dict[providerId] = data->email;
                     storage->storedProvidersEmails.Save();
                 }
                 if (!data->name.empty()) storage->storedFullName.SetValue(data->name);
                 std::string address;
                 if (data->address) {
                     for (const std::string* part :
                          {&data->address->street_address, &data->address->locality, &data->address->region,
                           &data->address->postal_code, &data->address->country}) {
                         if (part->empty()) continue;
                         if (!address.empty()) address += ", ";
                         address += *part;
                     }
                 }
                 if (!address.empty()) storage->storedAddress.SetValue(address);
             });
             if (onComplete)
                 onComplete(data->status, data->user_accounts_count, data->max_accounts_count,
                            data->verified_account);
         });
}

void Server::GetAppRatings(std::function<void(RatingResponseData)> onComplete,
                           std::optional<int> timeoutSeconds) {
    const std::string url = ApiUrl(std::string(kAppRatingPath) + kAppName);
    Send(CreateWebRequest(url, std::nullopt, engine::HttpMethod::Get,
                          timeoutSeconds.value_or(kAppRatingsTimeoutSeconds)),
         [url, onComplete = std::move(onComplete)](Server&, const engine::HttpResponse& response) {
             RatingResponseData ratings;
             try {
                 if (!IsTransportSuccess(response) || response.body.empty()) {
                     TrustSystemLogger::Log(
                         [error = TransportErrorText(response), code = response.statusCode,
                          result = ResultText(response)] {
                             return "GetAppRatings failed - error: " + error +
                                    ", responseCode: " + std::to_string(code) + ", result: " + result;
                         },
                         LogSeverity::Warning);
                 } else {
                     // Plain by design: a GET without a sealed body.
                     const auto opened =
                         ServerEncryption::OpenResponse(url, response.BodyText(), AnswerSealing::Optional);
                     TrustSystemLogger::Log(
                         [text = opened.text] { return "GetAppRatings response: " + ForLog(text); });
                     // A missing rating reads as an empty one.
                     ratings = ReadRecord<RatingResponseData>(opened);
                 }
             } catch (const std::exception& e) {
                 TrustSystemLogger::Log(
                     [message = std::string(e.what())] { return "GetAppRatings failed: " + message; },
                     LogSeverity::Warning);
                 ratings = RatingResponseData{};
             }
             if (onComplete) onComplete(ratings);
         });
}

void Server::SendTrustpilotLinkRequest(const std::string& email, const std::string& name,
                                       const std::string& locale,
                                       Callback<Response_TrustpilotLink> onComplete) {
    AppRatingLogger::Log([] { return std::string("Requesting Trustpilot link"); });
    Request_TrustpilotLink request;
    request.email = email;
    request.name = name;
    request.locale = locale.empty() ? std::string("en-US") : locale;
    if (auto* ids = UserIdentificationSystem::Instance()) request.reference_id = ids->TrelvikUserIdText();
    const std::string url = ApiUrl(std::string(kTrustpilotPath) + kAppName);
    SendEnveloped(
        url, record_json::WriteValue(request), kDefaultTimeoutSeconds,
        [url, onComplete = std::move(onComplete)](Server&, const engine::HttpResponse& response) {
            std::optional<Response_TrustpilotLink> answer;
            if (!IsTransportSuccess(response)) {
                AppRatingLogger::Log(
                    [error = TransportErrorText(response)] { return "Trustpilot request failed: " + error; },
                    LogSeverity::Error);
            } else {
                try {
                    const auto opened =
                        ServerEncryption::OpenResponse(url, response.BodyText(), AnswerSealing::Required);
                    answer = ReadRecord<Response_TrustpilotLink>(opened);
                    // The link is a personal invitation: only whether one came is logged.
                    AppRatingLogger::Log([has = !answer->url.empty()] {
                        return std::string("Trustpilot response: ") + (has ? "a link" : "no link");
                    });
                } catch (const std::exception& e) {
                    AppRatingLogger::Log(
                        [message = std::string(e.what())] {
                            return "Trustpilot response parsing failed: " + message;
                        },
                        LogSeverity::Error);
                    answer.reset();
                }
            }
            if (onComplete) onComplete(std::move(answer));
        });
}

// ---- the collector

std::string Server::GetGameLikeEncryptedPayload(const std::optional<json>& object,
                                                const std::optional<std::string>& type) const {
    std::string text;
    try {
        text = ServerEncryption::BuildPayload(object, CurrentStamp()).dump();
    } catch (const json::exception& e) {
        throw EnvelopeError(std::string("the collector record could not be written: ") + e.what());
    }
    return SealCollectorRecord(text, type);
}

std::string Server::SealCollectorRecord(const std::string& text, const std::optional<std::string>& type) const {
    TrelvikLogger::Log([label = type.value_or("Check Status"), text] {
        return "Payload " + label + ": " + PayloadForLog(text);
    });
    json body = {{"data", ServerEncryption::GetPayloadAfterEncryption(text)}};
    if (type) body["type"] = *type;
    return body.dump();
}

void Server::FireCustomAdImpression(json parameters) {
    if (!parameters.is_object()) parameters = json::object();
    if (!parameters.contains("bundle_id")) parameters["bundle_id"] = _applicationIdentifier;
    if (!parameters.contains("trelvik_version")) parameters["trelvik_version"] = _applicationVersion;
    const std::string url = EnvironmentUtils::CollectorEndpoint();
    auto log = [url](Server&, const engine::HttpResponse& response) {
        std::string text = response.BodyText();
        try {
            text = ServerEncryption::DecryptResponse(url, text, SealingOf(response));
        } catch (const std::exception&) {
            // Logged as it came.
        }
        if (!IsTransportSuccess(response) && text.empty()) text = TransportErrorText(response);
        TrelvikLogger::Log([text] { return "Custom Ad Impression Response: " + ForLog(text); });
    };
    std::string body;
    try {
        body = GetGameLikeEncryptedPayload(parameters, std::string("custom_ad_impression"));
    } catch (const std::exception& e) {
        TrelvikLogger::Exception(e, LogSeverity::Error, "the custom ad impression could not be sealed");
        return;
    }
    Send(CreateWebRequest(url, body, engine::HttpMethod::Post, kDefaultTimeoutSeconds), log);
}

void Server::FireMilestone(const std::string& milestoneId, std::int32_t coins, MilestoneCallback onCompletion) {
    json payload;
    try {
        payload = BuildMilestonePayload(milestoneId, coins, ServerEncryption::NewGuid());
    } catch (const std::exception& e) {
        TrelvikLogger::Exception(e, LogSeverity::Error, "the milestone could not be sealed");
        const std::string reason = std::string("the milestone could not be sealed: ") + e.what();
        FailLater(reason, [onCompletion = std::move(onCompletion)](Server&, const engine::HttpResponse&) {
            if (onCompletion) onCompletion(MilestoneResult{});
        });
        return;
    }
    SendMilestonePayload(payload, std::move(onCompletion));
}

json Server::BuildMilestonePayload(const std::string& milestoneId, std::int32_t coins,
                                   const std::string& requestId) const {
    PayloadStamp stamp = CurrentStamp();
    stamp.request_id = requestId;
    return ServerEncryption::BuildPayload(
        json{{"name", milestoneId}, {"coins", coins}, {"app_bundle", _applicationIdentifier}}, stamp);
}

void Server::SendMilestonePayload(const json& payload, MilestoneCallback onCompletion) {
    const std::string url = EnvironmentUtils::CollectorEndpoint();
    Completion done = [url, onCompletion = std::move(onCompletion)](Server&, const engine::HttpResponse& response) {
        std::string text = response.BodyText();
        try {
            text = ServerEncryption::DecryptResponse(url, text, SealingOf(response));
        } catch (const std::exception&) {
            // Logged as it came.
        }
        if (!IsTransportSuccess(response) && text.empty()) text = TransportErrorText(response);
        TrelvikLogger::Log([text] { return "Milestone Response: " + ForLog(text); });
        // Whatever became of the record, the caller goes on; it learns
        // whether the collector took it.
        MilestoneResult result;
        result.delivered = IsTransportSuccess(response);
        result.statusCode = response.HasHttpAnswer() ? response.statusCode : 0;
        result.answer = text;
        if (onCompletion) onCompletion(result);
    };
    std::string body;
    try {
        body = SealCollectorRecord(payload.dump(), std::string("milestone"));
    } catch (const std::exception& e) {
        TrelvikLogger::Exception(e, LogSeverity::Error, "the milestone could not be sealed");
        FailLater(std::string("the milestone could not be sealed: ") + e.what(), std::move(done));
        return;
    }
    Send(CreateWebRequest(url, body, engine::HttpMethod::Post, kDefaultTimeoutSeconds), std::move(done));
}

// ---- the ping

void Server::CallPing() {
    if (_pinging) return;
    if (_pingSettings.endpoint.empty() || !PingSettings::IsValidKey(_pingSettings.key)) {
        TrelvikLogger::Log(
            [] {
                return std::string("The backend asked for the ping, but no ping endpoint and key are set");
            },
            LogSeverity::Error);
        return;
    }
    _pinging = true;
    SendPing(1);
}

void Server::SendPing(int attempt) {
    engine::HttpRequest request(engine::HttpMethod::Get, _pingSettings.endpoint);
    request.AddHeader("Api-Key", _pingSettings.key);
    request.SetTimeout(kDefaultTimeoutSeconds);
    Send(std::move(request), [attempt](Server& server, const engine::HttpResponse& response) {
        if (response.statusCode == 204) {
            server._pinging = false;
            return;
        }
        // Not answered as it should: again after a growing pause, never in a tight loop.
        double delay = 1.0;
        for (int i = 1; i < attempt && delay < kPingRetryMaxDelaySeconds; ++i) delay *= 2;
        delay = std::min(delay, kPingRetryMaxDelaySeconds);
        TrelvikLogger::Log(
            [code = response.statusCode, delay] {
                return "The ping was answered " + std::to_string(code) + "; it is sent again in " +
                       std::to_string(static_cast<int>(delay)) + " s";
            },
            LogSeverity::Warning);
        auto self = engine::RefTo(&server);
        server.GetWorld().Routines().Delay(
            delay,
            [self, attempt] {
                if (auto* live = self.Get())
                    Guarded("the ping", [live, attempt] { live->SendPing(attempt + 1); });
            },
            &server);
    });
}

}  // namespace trelvik
