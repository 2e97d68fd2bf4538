/*
 * Runs the PayPal sign-in from the browser page to the cashout screen. SignIn stores a random
 * state with an expiry and opens the authorization address; the code comes back through a link
 * event, a resume of the app or, after a restart, Initialize. Each route checks the state against
 * the stored record before the code goes to Exchange. The backend's report then leads to an error,
 * a ban, an accounts notice or a fresh user status, which picks the next screen.
 * _isWaitingForPaypal marks a sign-in with no outcome yet, and EndFlow ends the pause of the
 * app-resume ad.
 */
#include "app/cashout/PaypalSystem.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/rand.h>

#include <array>
#include <chrono>

#include <nlohmann/json.hpp>

#include "app/ads/TR_AdsSystem.h"
#include "app/backend/EnvironmentUtils.h"
#include "app/backend/Server.h"
#include "app/backend/ServerEncryption.h"
#include "app/cashout/CashoutProcessSystem.h"
#include "app/cashout/CashoutStates.h"
#include "app/cashout/PaypalSettings.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/deeplinks/AndroidDeeplinkUtility.h"
#include "app/core/lifecycle/Dispatcher.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/LoadOrDefault.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/StringFormat.h"
#include "app/core/utils/TimeUtility.h"
#include "app/core/utils/UnicodeCase.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/UICommander.h"
#include "app/ui/generic/UIGenericPopupState.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/scene/World.h"

namespace trelvik {

namespace {

void Log(const char* message, LogSeverity severity = LogSeverity::Info) {
    SystemsLogger::Log([message] { return std::string("PayPal: ") + message; }, severity);
}

void SetSkipAppResumeAd(bool skip) {
    if (auto* ads = TR_AdsSystem::Instance()) ads->SkipAppResumeAd = skip;
}

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(TimeUtility::DeviceUtcNow().time_since_epoch()).count();
}

// 32 random bytes as hex; empty when the generator fails.
std::string NewState() {
    std::array<unsigned char, 32> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        // OpenSSL keeps failures in a per-thread queue; clearing it keeps this one from being read
        // as the error of a later, unrelated call.
        ERR_clear_error();
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string state;
    state.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        // The high half of the byte comes first, so 0x3A becomes "3a" and 32 bytes give 64
        // characters.
        state += kHex[byte >> 4];
        state += kHex[byte & 0x0F];
    }
    return state;
}

bool SameText(const std::string& a, const std::string& b) {
    // CRYPTO_memcmp takes the same time wherever the texts differ, so timing does not tell how
    // much of a state was right. It needs equal lengths, hence the size test first.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool IsPaypalBrand(const PayoutOptionData& option) {
    // A case-blind substring match: a brand such as "PayPal US" counts too.
    return UnicodeCase::ToLower(option.brand_name).find("paypal") != std::string::npos;
}

}  // namespace

// The plus signs stand for spaces in a query and the URI is already percent-encoded, so the value
// goes into the address as it is. Exchange hands the backend the same string.
std::string PaypalSystem::SCOPE() { return std::string("openid+profile+email+") + PaypalSettings::kAttributesScopeUri; }

std::string PaypalSystem::AuthorizationURLWithoutState() {
    const bool live = EnvironmentUtils::IsProduction();
    return std::string(live ? PaypalSettings::kLiveHost : PaypalSettings::kSandboxHost) +
           "/signin/authorize?response_type=code&client_id=" +
           (live ? PaypalSettings::kClientId : PaypalSettings::kSandboxClientId) +
           "&redirect_uri=" + kRedirectUrlEncoded + "&scope=" + SCOPE();
}

// The state is read back from the stored record, so StorePending has to run before this. With no
// record, or one that does not parse, the address simply carries no state parameter; parsing is
// set not to throw.
std::string PaypalSystem::AuthorizationURL() const {
    std::string url = AuthorizationURLWithoutState();
    if (const auto& stored = _pendingSignIn.Value(); !stored.empty()) {
        const auto pending = nlohmann::json::parse(stored, nullptr, false);
        if (pending.is_object() && pending.contains("state") && pending["state"].is_string())
            url += "&state=" + pending["state"].get<std::string>();
    }
    return url;
}

const PayoutOptionData* PaypalSystem::FindPaypalOption() {
    auto* server = Server::Instance();
    // Null covers a missing server, no status answer yet and an answer without options, so callers
    // need a single test. The first PayPal brand in the list wins.
    if (!server || !server->ResponseCheckStatus() || !server->ResponseCheckStatus()->payout_options) return nullptr;
    for (const auto& option : *server->ResponseCheckStatus()->payout_options)
        if (IsPaypalBrand(option)) return &option;
    return nullptr;
}

int PaypalSystem::GetPaypalProviderId() const {
    const auto* option = FindPaypalOption();
    return option ? option->id : -1;
}

bool PaypalSystem::ClassicMode() {
    auto* config = TR_RemoteConfigSystem::Instance();
    // Classic mode is the fallback: it holds when the config is absent, has no voucher_payout
    // value or has it disabled.
    return !(config && config->voucher_payout.value && config->voucher_payout.value->enabled);
}

void PaypalSystem::GoBack() {
    if (auto* ui = TR_UISystem::Instance()) ui->OnBack();
}

void PaypalSystem::LogWithGuid(const std::string& event) const {
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogEvent(event, "guid", _guid);
}

// ---- the pending sign-in

std::optional<PaypalSystem::PendingSignIn> PaypalSystem::Pending() {
    // The flag is set only when the load really runs, so a call made before storage is ready
    // leaves the load to a later call.
    if (!_pendingLoaded && StorageSystem::Instance() && StorageSystem::Instance()->IsInitialized()) {
        _pendingLoaded = true;
        storage::LoadOrDefault(_pendingSignIn, std::string());
    }
    const auto& stored = _pendingSignIn.Value();
    if (stored.empty()) return std::nullopt;
    const auto json = nlohmann::json::parse(stored, nullptr, false);
    if (!json.is_object() || !json.contains("state") || !json["state"].is_string() || !json.contains("expires_at") ||
        !json["expires_at"].is_number_integer()) {
        Log("the pending sign-in is unreadable; it is dropped", LogSeverity::Warning);
        // Clearing the record means the next call finds it empty and returns early, without
        // parsing it or warning again.
        StorePending(std::nullopt);
        return std::nullopt;
    }
    PendingSignIn pending{json["state"].get<std::string>(), json["expires_at"].get<std::int64_t>()};
    if (pending.state.empty()) return std::nullopt;
    return pending;
}

void PaypalSystem::StorePending(std::optional<PendingSignIn> pending) {
    if (!pending) {
        // An empty string is the stored form of "no sign-in pending"; Pending and AuthorizationURL
        // both test for it.
        _pendingSignIn.SetValue({});
        return;
    }
    _pendingSignIn.SetValue(nlohmann::json{{"state", pending->state}, {"expires_at", pending->expiresAt}}.dump());
}

// Checks without using the state up, so a caller can make further tests before TakeState. Expiry
// drops the record, but a missing or wrong state leaves it, so a stray link cannot end a sign-in
// that is still open.
bool PaypalSystem::StateMatches(const std::optional<std::string>& state) {
    const auto pending = Pending();
    if (!pending) {
        Log("a code came with no sign-in pending; it is ignored", LogSeverity::Warning);
        return false;
    }
    // The expiry second itself is too late: with expiresAt 1000, a code at 999 passes and one at
    // 1000 is refused.
    if (NowSeconds() >= pending->expiresAt) {
        Log("a code came after the sign-in expired; it is ignored", LogSeverity::Warning);
        StorePending(std::nullopt);
        return false;
    }
    if (!state || !SameText(*state, pending->state)) {
        Log("a code came without the state of the pending sign-in; it is ignored", LogSeverity::Warning);
        return false;
    }
    return true;
}

bool PaypalSystem::TakeState(const std::optional<std::string>& state) {
    if (!StateMatches(state)) return false;
    // One code per sign-in.
    StorePending(std::nullopt);
    return true;
}

// ---- lifecycle

void PaypalSystem::OnEnable() {
    // The subscription and the posted call hold a Ref and test it on use, since this object may be
    // destroyed before the main thread gets to the link.
    const auto self = engine::RefTo(this);
    _linkArrived = engine::PlatformBridge::Instance().OnLinkArrived().SubscribeScoped([self](const std::string& link) {
        std::string copy = link;
        Dispatcher::RunOnMain([self, copy] {
            if (auto* live = self.Get()) live->OnLinkArrived(copy);
        });
    });
}

void PaypalSystem::OnDisable() { _linkArrived.Reset(); }

void PaypalSystem::OnDestroy() {
    _linkArrived.Reset();
    Singleton<PaypalSystem>::OnDestroy();
}

void PaypalSystem::OnApplicationPause(bool paused) {
    if (!paused) OnResume();
}

void PaypalSystem::Initialize() {
    _isInitialized = true;
    std::optional<std::string> state = _previousPaypalState;
    // Code and state are taken from the same source: both from the link OnLinkArrived kept before
    // initialization, or both from the deep link utility. Mixing the two would pair a code with
    // another link's state.
    if (_previousPaypalCode.empty()) {
        if (auto code = AndroidDeeplinkUtility::ProcessDeepLink(REDIRECT_URL, "code")) _previousPaypalCode = *code;
        state = AndroidDeeplinkUtility::ProcessDeepLink(REDIRECT_URL, "state");
    }
    const std::string code = _previousPaypalCode;
    if (code.empty()) return;
    auto* storage = StorageSystem::Instance();
    if (storage) {
        const auto& processed = storage->storedPaypalProcessedCodes.Value().list;
        // The deep link can still hold a code from an earlier run. This test comes before
        // TakeState, so an old code does not use up the state of a sign-in still pending.
        for (const auto& done : processed)
            if (done == code) return;
    }
    const auto* option = FindPaypalOption();
    // Without a PayPal option the method leaves before TakeState, so the pending record stays as
    // it is.
    if (!option) return;
    if (!TakeState(state)) return;
    if (ClassicMode() && _stateCashoutData) {
        CashoutDataPopupData data;
        data.payoutOption = *option;
        _stateCashoutData->SetDataWithoutOpen(std::move(data));
    }
    Exchange(code);
}

// ---- the sign-in

void PaypalSystem::SignIn() {
    const std::string state = NewState();
    // Tested before anything is changed: a failed generator leaves no waiting flag, no skipped ad
    // and no stored record.
    if (state.empty()) {
        Log("the random generator failed; no sign-in", LogSeverity::Error);
        return;
    }
    _isWaitingForPaypal = true;
    SetSkipAppResumeAd(true);
    _guid = ServerEncryption::NewGuid();
    LogWithGuid("paypal_login_started");
    // Has to come before AuthorizationURL, which reads the state from this record. It also
    // replaces the record of an earlier sign-in, whose late link then no longer matches.
    StorePending(PendingSignIn{state, NowSeconds() + static_cast<std::int64_t>(kStateLifetimeSeconds)});
    engine::PlatformBridge::Instance().OpenUrl(AuthorizationURL());
}

void PaypalSystem::OnLinkArrived(const std::string& link) {
    const auto code = AndroidDeeplinkUtility::ProcessDeepLink(link, REDIRECT_URL, "code");
    if (!code || code->empty()) return;
    const auto state = AndroidDeeplinkUtility::ProcessDeepLink(link, REDIRECT_URL, "state");
    // Before Initialize has run, the link is only kept; Initialize picks up the pair and makes the
    // checks.
    if (!_isInitialized) {
        _previousPaypalCode = *code;
        _previousPaypalState = state;
        return;
    }
    // Once a code was accepted or the grace period ran out, later links stop here.
    if (!_isWaitingForPaypal) return;
    // A link of another sign-in (or of someone else) leaves this one waiting.
    if (!HandleReceivedCode(*code, state)) return;
}

void PaypalSystem::OnResume() {
    // The second flag keeps a quick pause and resume from starting another grace routine beside
    // the one already running.
    if (!_isWaitingForPaypal || _resumeGraceRunning) return;
    const auto code = AndroidDeeplinkUtility::ProcessDeepLink(REDIRECT_URL, "code");
    const auto state = AndroidDeeplinkUtility::ProcessDeepLink(REDIRECT_URL, "state");
    if (code && !code->empty() && HandleReceivedCode(*code, state)) return;
    // The link may arrive just after the return: give it a moment.
    _resumeGraceRunning = true;
    StartRoutine(ResumeGrace(engine::RefTo(this)));
}

engine::Routine PaypalSystem::ResumeGrace(engine::Ref<PaypalSystem> self) {
    co_await engine::WaitSeconds(kResumeGraceSeconds);
    auto* live = self.Get();
    if (!live) co_return;
    // Cleared before the waiting test, so that the next sign-in can start its own grace period
    // even when this one has nothing to cancel. If a link was accepted during the wait,
    // _isWaitingForPaypal is already false and no cancellation is logged.
    live->_resumeGraceRunning = false;
    if (!live->_isWaitingForPaypal) co_return;
    live->_isWaitingForPaypal = false;
    live->Cancelled();
}

void PaypalSystem::Cancelled() {
    LogWithGuid("paypal_login_cancelled");
    EndFlow();
}

void PaypalSystem::EndFlow() { SetSkipAppResumeAd(false); }

// Returns true when the code settles this sign-in, even as a cancellation, and false when it is no
// answer and the wait goes on.
bool PaypalSystem::HandleReceivedCode(const std::string& code, const std::optional<std::string>& state) {
    // Only a link of this sign-in counts: an older one (the intent keeps the
    // last link) or a stranger's is no answer.
    if (!StateMatches(state)) return false;
    if (auto* storage = StorageSystem::Instance()) {
        for (const auto& done : storage->storedPaypalProcessedCodes.Value().list)
            if (done == code) return false;
    }
    // The state is used up only after the processed-codes test, so a code already exchanged leaves
    // the sign-in open for the right one.
    TakeState(state);
    // Cleared before the exchange, so a grace routine that wakes meanwhile does not report a
    // cancellation.
    _isWaitingForPaypal = false;
    // The same code as last time brings no new sign-in, so the attempt ends as cancelled instead
    // of exchanging it again.
    if (code == _previousPaypalCode) {
        Cancelled();
        return true;
    }
    _previousPaypalCode = code;
    // GoBack acts on the current screen, so it runs before Exchange puts up the loading screen.
    if (ClassicMode()) GoBack();
    Exchange(code);
    return true;
}

// ---- the exchange

void PaypalSystem::Exchange(const std::string& code) {
    auto* server = Server::Instance();
    if (!server) {
        Log("there is no backend client; the code is not exchanged", LogSeverity::Error);
        // No report will come to end the flow here, so the app-resume ad is allowed again at once.
        EndFlow();
        return;
    }
    if (auto* commander = UICommander::Instance()) commander->ShowInGameLoading();
    const auto self = engine::RefTo(this);
    server->GetPaypalUserData(code, SCOPE(),
                              [self](PaypalLoginStatus status, std::int32_t accounts, std::int32_t maximum,
                                     std::optional<std::string> verified) {
                                  if (auto* live = self.Get()) live->OnExchangeReport(status, accounts, maximum, verified);
                              });
}

void PaypalSystem::OnExchangeReport(PaypalLoginStatus status, std::int32_t accounts, std::int32_t maximum,
                                    const std::optional<std::string>& verified) {
    // Back in the app, whatever the outcome.
    EndFlow();
    if (auto* storage = StorageSystem::Instance()) {
        // The code is recorded for failures as well as successes, so it is not exchanged again
        // after a restart. Both callers of Exchange leave the code in _previousPaypalCode first.
        storage->storedPaypalProcessedCodes.MutableValue().list.push_back(_previousPaypalCode);
        storage->storedPaypalProcessedCodes.Save();
    }
    switch (status) {
        case PaypalLoginStatus::Error:
        case PaypalLoginStatus::Failed:
            GoBack();
            LogWithGuid("paypal_login_failed");
            ShowSignInError();
            return;
        case PaypalLoginStatus::Duplicate:
            LogWithGuid("paypal_login_failed");
            GoBack();
            if (auto* commander = UICommander::Instance()) commander->ShowBanScreen();
            return;
        case PaypalLoginStatus::Success:
            break;
    }
    if (auto* analytics = TR_AnalyticsSystem::Instance()) {
        TR_AnalyticsSystem::Parameters parameters;
        parameters.emplace_back("guid", _guid);
        // A missing verification status is sent as an empty string, so the event keeps the same
        // set of parameters.
        parameters.emplace_back("verification_status", verified.value_or(""));
        parameters.emplace_back("user_accounts_count", static_cast<std::int64_t>(accounts));
        parameters.emplace_back("max_accounts_count", static_cast<std::int64_t>(maximum));
        analytics->LogEvent("paypal_login_success", std::move(parameters));
    }
    // The limit itself is already too many: with a maximum of 3, an account count of 2 goes
    // straight on, while 3 brings up the popup first.
    if (accounts < maximum) {
        Continue();
        return;
    }
    GoBack();
    ShowMaxAccountsPopup(accounts, maximum);
}

void PaypalSystem::ShowSignInError() {
    auto* commander = UICommander::Instance();
    if (!commander || !_paypalSignInErrorDataState) {
        Log("there is no sign-in error screen", LogSeverity::Error);
        return;
    }
    GenericScreenOpenData data;
    data.genericScreenData = _paypalSignInErrorDataState->data;
    const auto self = engine::RefTo(this);
    data.clickMainButtonAction = [self] {
        // The error screen is closed first; SignIn then starts over with a new state, guid and
        // expiry.
        GoBack();
        if (auto* live = self.Get()) live->SignIn();
    };
    commander->ShowGenericScreen(std::move(data));
}

void PaypalSystem::ShowMaxAccountsPopup(std::int32_t accounts, std::int32_t maximum) {
    if (!_genericPopupState) {
        Log("there is no generic popup", LogSeverity::Error);
        // The popup only informs, so the cashout goes on without it.
        Continue();
        return;
    }
    GenericPopupOpenData data;
    data.genericScreenData.hasInfoText = true;
    data.genericScreenData.infoKey = "max_accounts_info";
    data.genericScreenData.buttonKey = "ok";
    const std::string text = LocalizationSystem::Localize("max_accounts_info");
    // The second number is one above the maximum: accounts 3 and maximum 3 fill in "3" and "4".
    // Widening to 64 bits first keeps the addition from overflowing at the largest 32-bit value.
    // If formatting fails, the localized text is shown unfilled.
    data.overrideInfoText =
        StringFormat::TryFormat(text, {std::to_string(accounts), std::to_string(static_cast<std::int64_t>(maximum) + 1)})
            .value_or(text);
    data.onClickMainButton = [] { GoBack(); };
    const auto self = engine::RefTo(this);
    // The continuation hangs on the popup's closing; the button's own action only goes back.
    data.onClose = [self] {
        if (auto* live = self.Get()) live->StartRoutine(ContinueOnNextFrame(self));
    };
    _genericPopupState->Activate(std::move(data), false);
}

engine::Routine PaypalSystem::ContinueOnNextFrame(engine::Ref<PaypalSystem> self) {
    // Waiting a frame keeps the loading screen from being opened inside the popup's own close
    // callback.
    co_await engine::NextFrame();
    auto* live = self.Get();
    if (!live) co_return;
    if (auto* commander = UICommander::Instance()) commander->ShowInGameLoading();
    live->Continue();
}

void PaypalSystem::Continue() {
    auto* server = Server::Instance();
    if (!server) return;
    const auto self = engine::RefTo(this);
    // The status is fetched anew, so the ban, restriction and option tests in OnStatusAnswered
    // work on the answer that follows the sign-in.
    server->GetUserStatusRequest([self] {
        if (auto* live = self.Get()) live->OnStatusAnswered();
    });
}

void PaypalSystem::OnStatusAnswered() {
    auto* ui = TR_UISystem::Instance();
    auto* commander = UICommander::Instance();
    // Goes back only if the loading screen is the active one; otherwise the call would act on some
    // other screen.
    if (ui && commander && commander->_ingameLoading && ui->ActiveState() == commander->_ingameLoading) GoBack();
    auto* server = Server::Instance();
    // The ban is tested before the restriction, so an account with both sees the ban screen.
    if (server && server->ShouldShowBanPopup()) {
        if (commander) commander->ShowBanScreen();
        return;
    }
    if (server && server->ShouldShowRestrictedPopup()) {
        if (commander) commander->ShowRestrictedScreen();
        return;
    }
    if (ClassicMode()) {
        if (_cashoutPaypalState) _cashoutPaypalState->Activate(false);
        return;
    }
    // Looked up here and not carried over from before the request, because the new status answer
    // may list other options.
    const auto* option = FindPaypalOption();
    auto* process = CashoutProcessSystem::Instance();
    if (!option || !process) return;
    // The option's popup the sign-in started from shows its buttons as they
    // were; it opens afresh with the account signed in.
    if (ui && process->_providerOptionState && ui->ActiveState() == process->_providerOptionState) GoBack();
    process->OpenCashoutOptionPopup(*option);
}

// ---- the reset

void PaypalSystem::ResetLogin() {
    auto* storage = StorageSystem::Instance();
    if (!storage) return;
    storage->storedPaypalLoggedIn.SetValue(false);
    // Stored emails are keyed by option id, so the entry can be found only while the status answer
    // lists a PayPal option. Clearing the logged-in flag does not depend on that.
    if (const auto* option = FindPaypalOption()) {
        storage->storedProvidersEmails.MutableValue().dict.erase(option->id);
        storage->storedProvidersEmails.Save();
    }
}

}  // namespace trelvik
