/*
 * Runs the identity check that stands between confirming a cashout and sending it. A start stores
 * the continuation, then goes either to the verification state or straight on to fetch a session
 * token, decrypt the component's keys and launch the provider. Results may arrive on the
 * component's own thread, so they first claim the atomic FaceTecStarted flag and are then handed
 * to the main thread, where UI, analytics and the continuation run. Coming back to the app with
 * the flag still set is treated as a cancelled check. Failures never run the continuation; they
 * lead to a popup, the support screen or the ban screen.
 */
#include "app/cashout/FaceTec.h"

#include <exception>
#include <utility>

#include "app/backend/Server.h"
#include "app/backend/UserIdentificationSystem.h"
#include "app/cashout/CashoutProcessSystem.h"
#include "app/cashout/FaceTecAndroidProvider.h"
#include "app/core/analytics/FunnelEvents.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/lifecycle/Dispatcher.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/StringFormat.h"
#include "app/ads/TR_AdsSystem.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/UICommander.h"
#include "app/ui/generic/UIGenericPopupState.h"
#include "app/ui/localization/LocalizationActivation.h"
#include "engine/scene/World.h"

namespace trelvik {

namespace {

void Log(std::string line, LogSeverity severity = LogSeverity::Info) {
    SystemsLogger::Log([line = std::move(line)] { return line; }, severity);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement containing the searched text
    // is not replaced again. The searched text must not be empty.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

void FaceTec::Awake() {
    Singleton<FaceTec>::Awake();
    // Made once here so that the provider's callbacks can copy a ready reference on another thread
    // instead of building one there. Awake therefore has to run before SetProvider, whose lambdas
    // copy it.
    _self = engine::RefTo(this);
}

void FaceTec::OnDestroy() {
    Unsubscribe();
    Singleton<FaceTec>::OnDestroy();
}

// The two ids belong to the provider they came from, so this has to run while _provider still
// points to it.
void FaceTec::Unsubscribe() {
    if (!_provider) return;
    _provider->RemoveVerificationSuccess(_successId);
    _provider->RemoveVerificationFailed(_failedId);
}

void FaceTec::SetProvider(std::shared_ptr<IFaceTecProvider> provider) {
    // The old provider is detached before the pointer changes; otherwise its later reports would
    // still reach this object. Passing null just detaches.
    Unsubscribe();
    _provider = std::move(provider);
    if (!_provider) return;
    // Called on the component's thread: only the claim and the hand-over run there.
    _successId = _provider->AddVerificationSuccess(
        [self = _self](const std::string& sessionId, int userAccounts, int maxAccounts) {
            if (auto* live = self.Get()) live->VerificationCompleted(sessionId, userAccounts, maxAccounts);
        });
    _failedId = _provider->AddVerificationFailed(
        [self = _self](const std::string& sessionId, const std::string& status, const std::string& message) {
            if (auto* live = self.Get()) live->VerificationFailed(sessionId, status, message);
        });
}

IFaceTecProvider& FaceTec::Provider() {
    // The Android provider is created on first need, so one set earlier through SetProvider is
    // kept.
    if (!_provider) SetProvider(std::make_shared<FaceTecAndroidProvider>());
    return *_provider;
}

// ---- the start

void FaceTec::StartVerification(const std::string& provider, const std::string& providerName, PayoutOptionType type,
                                const std::string& coins, Completion onComplete) {
    FunnelEvents::TryLogFunnelEvent("identity_verification_displayed");
    // Stored before the branch because StartLivenessCheck takes no continuation, and on the other
    // path the check does not start within this call. A retry replaces the one from the attempt
    // before.
    _verificationCompleted = std::move(onComplete);
    auto* storage = StorageSystem::Instance();
    if (storage && storage->storedVerificationPopupAccepted.Value()) {
        StartLivenessCheck(provider, providerName, type, coins);
        return;
    }
    // Leaves the state in front, which is the loading overlay when the call comes from
    // ConfirmCashout, so that the verification state does not open on top of it.
    GoBack();
    if (_verificationState) _verificationState->Activate(false);
}

void FaceTec::StartLivenessCheck(const std::string& provider, const std::string& providerName, PayoutOptionType type,
                                 const std::string& coins) {
    auto* server = Server::Instance();
    if (!server) {
        CloseLoadingIfActive();
        return;
    }
    const auto self = engine::RefTo(this);
    // The cashout's details are copied into the callback, since the reference parameters may be
    // gone when the answer arrives. They are needed again for the analytics event once there is a
    // token.
    server->SendFaceTecSessionTokenRequest(
        [self, provider, providerName, type, coins](std::optional<Response_SessionToken> answer) {
            auto* live = self.Get();
            if (!live) return;
            // An empty token is treated like no answer: the overlay closes and the component is
            // not started.
            if (!answer || answer->session_token.empty()) {
                Log("FaceTec: no session token", LogSeverity::Warning);
                live->CloseLoadingIfActive();
                return;
            }
            live->OnSessionToken(answer->session_token, provider, providerName, type, coins);
        });
}

void FaceTec::OnSessionToken(const std::string& token, const std::string& provider, const std::string& providerName,
                             PayoutOptionType type, const std::string& coins) {
    auto* config = TR_RemoteConfigSystem::Instance();
    auto* storage = StorageSystem::Instance();
    std::string productionKey;
    std::string encryptionKey;
    try {
        // Missing systems are thrown into the same handler as a failed decryption, so both end
        // with the overlay closed and no start.
        if (!config || !storage) throw std::runtime_error("no configuration");
        productionKey = UnescapeLineBreaks(storage->Decrypt(config->facetec_production_key.value));
        encryptionKey = UnescapeLineBreaks(storage->Decrypt(config->facetec_encryption_key.value));
    } catch (const std::exception&) {
        // The text that did not open is never logged.
        Log("FaceTec key decryption failed", LogSeverity::Error);
        CloseLoadingIfActive();
        return;
    }
    if (auto* analytics = TR_AnalyticsSystem::Instance())
        analytics->LogCashoutProcessEvent("facetec", provider, providerName, type, coins);
    auto* ids = UserIdentificationSystem::Instance();
    const std::string userId = ids ? ids->TrelvikUserIdText() : std::string();
    // Set before the start: the component may report before the call returns.
    FaceTecStarted.store(true);
    try {
        Provider().StartLivenessCheck(userId, token, Server::ApiUrl(kCheckPath),
                                      LocalizationCode(LocalizationActivation::CurrentLanguage()), productionKey,
                                      encryptionKey);
    } catch (const std::exception& e) {
        // Taken back on a failed start. Left on, the next return to the app would report a
        // cancelled check that had never begun.
        FaceTecStarted.store(false);
        Log(std::string("FaceTec: the component could not be started: ") + e.what(), LogSeverity::Error);
        CloseLoadingIfActive();
        return;
    }
    // Reached only after a successful start; each failing path returns earlier and leaves the flag
    // untouched.
    if (auto* ads = TR_AdsSystem::Instance()) ads->SkipAppResumeAd = true;
}

std::string FaceTec::LocalizationCode(SupportedLanguage language) {
    switch (language) {
        case SupportedLanguage::French: return "fr";
        case SupportedLanguage::German: return "de";
        case SupportedLanguage::Portuguese: return "pt";
        case SupportedLanguage::Spanish: return "es";
        default: return "en";
    }
}

std::string FaceTec::UnescapeLineBreaks(std::string key) {
    // The longer sequence goes first. Were the written-out \n replaced first, a written-out \r\n
    // would leave its \r standing in the key as two characters.
    ReplaceAll(key, "\\r\\n", "\n");
    ReplaceAll(key, "\\n", "\n");
    return key;
}

// ---- the results (any thread up to the hand-over)

void FaceTec::VerificationCompleted(const std::string& sessionId, int userAccounts, int maxAccounts) {
    // The exchange reads and clears the flag in one step, so of several reports for a check, even
    // from different threads, the first is handled and the rest are dropped. A report with no
    // check running is dropped too.
    if (!FaceTecStarted.exchange(false)) return;
    Dispatcher::RunOnMain([self = _self, sessionId, userAccounts, maxAccounts] {
        if (auto* live = self.Get()) live->SucceededOnMain(sessionId, userAccounts, maxAccounts);
    });
}

void FaceTec::VerificationFailed(const std::string& sessionId, const std::string& status, const std::string& message) {
    if (!FaceTecStarted.exchange(false)) return;
    // The texts are captured as copies, because the references belong to the caller on the
    // component's thread and the work runs later on the main thread.
    Dispatcher::RunOnMain([self = _self, sessionId, status, message] {
        auto* live = self.Get();
        if (!live) return;
        // The failure goes on one frame later, as the component's screens close.
        live->GetWorld().Routines().Delay(
            0,
            [self, sessionId, status, message] {
                if (auto* again = self.Get()) again->FailedOnMain(sessionId, status, message);
            },
            live);
    });
}

void FaceTec::SucceededOnMain(const std::string& sessionId, int userAccounts, int maxAccounts) {
    if (auto* analytics = TR_AnalyticsSystem::Instance())
        analytics->LogCashoutFaceTecEvent(sessionId, "success", std::nullopt, std::nullopt);
    FunnelEvents::TryLogFunnelEvent("identity_verification_completed");
    const auto self = engine::RefTo(this);
    // The continuation waits a frame as well, while analytics are logged at once.
    GetWorld().Routines().Delay(
        0,
        [self, userAccounts, maxAccounts] {
            auto* live = self.Get();
            if (!live) return;
            // With 1 account and a maximum of 3 the continuation runs directly. With 3 of 3 the
            // info popup is shown first and the continuation runs when it closes.
            if (userAccounts < maxAccounts) {
                if (live->_verificationCompleted) live->_verificationCompleted();
                return;
            }
            GoBack();
            const std::string format = LocalizationSystem::Localize("max_accounts_info");
            // If the localized text can't be formatted, it is shown as it is rather than leaving
            // the popup empty.
            std::string text = StringFormat::TryFormat(format, {std::to_string(userAccounts),
                                                                std::to_string(maxAccounts + 1)})
                                   .value_or(format);
            live->ShowPopup("max_accounts_info", std::move(text), [self] {
                if (auto* again = self.Get(); again && again->_verificationCompleted) again->_verificationCompleted();
            });
        },
        this);
}

void FaceTec::FailedOnMain(const std::string& sessionId, const std::string& status, const std::string& message) {
    if (auto* analytics = TR_AnalyticsSystem::Instance())
        analytics->LogCashoutFaceTecEvent(sessionId, "failed", status, message);
    // Each failure first leaves the state in front, and two of the statuses below leave one more.
    // The calls are not conditional, so their number has to match the states open at this point.
    GoBack();
    if (status == "error") {
        GoBack();
        // The error popup appears only when CheckRetries has not already opened the support
        // screen, so the user gets one of the two.
        if (!CheckRetries()) ShowPopup("facetec_error_text", {}, nullptr);
        if (auto* server = Server::Instance()) server->TryUpdateData();
        return;
    }
    if (status == "duplicate") {
        GoBack();
        if (auto* commander = UICommander::Instance()) commander->ShowBanScreen();
        return;
    }
    // For all other statuses the count goes up and the support screen may open, but no message is
    // shown otherwise.
    CheckRetries();
}

bool FaceTec::CheckRetries() {
    // Counted even while the support screen is disabled, so failures from before it is enabled
    // still add to the total.
    ++_retriesCount;
    auto* config = TR_RemoteConfigSystem::Instance();
    if (!config || !config->support_data.value || !config->support_data.value->active) return false;
    const auto& support = config->support_data.value;
    // The support screen comes with each multiple of this number: with 3 it opens at the 3rd, 6th
    // and 9th failure. Values below 2 become 1, which opens it at each failure and keeps the
    // remainder below from dividing by zero.
    const int every = support->supportVerificationFails < 2 ? 1 : support->supportVerificationFails;
    if (_retriesCount % every != 0) return false;
    ShowVerificationSupportScreen();
    return true;
}

void FaceTec::ShowVerificationSupportScreen() {
    if (_verificationSupportState) _verificationSupportState->Activate(false);
}

// ---- the return to the app

void FaceTec::OnApplicationFocus(bool focused) {
    if (!focused) return;
    const auto self = engine::RefTo(this);
    // The delay gives a result that arrives together with the focus the chance to claim the flag
    // first.
    GetWorld().Routines().Delay(
        0,
        [self] {
            auto* live = self.Get();
            // Uses the ordinary failure path with an empty session id. The load is only a first
            // look; the exchange inside VerificationFailed still decides if a real result gets in
            // between.
            if (live && FaceTecStarted.load()) live->VerificationFailed("", kCancelledStatus, kCancelledMessage);
        },
        this);
}

// ---- helpers

void FaceTec::ShowPopup(const std::string& infoKey, std::string overrideText, std::function<void()> onClose) {
    if (!_genericPopupState) {
        Log("FaceTec: there is no generic popup", LogSeverity::Error);
        // Without a popup the closing callback runs at once, so a caller whose next step hangs on
        // it, such as the account-limit notice, still goes on.
        if (onClose) onClose();
        return;
    }
    GenericPopupOpenData data;
    data.genericScreenData.hasInfoText = true;
    data.genericScreenData.infoKey = infoKey;
    data.genericScreenData.buttonKey = "ok";
    data.overrideInfoText = std::move(overrideText);
    data.onClickMainButton = GoBack;
    data.onClose = std::move(onClose);
    _genericPopupState->Activate(std::move(data), false);
}

void FaceTec::CloseLoadingIfActive() {
    if (auto* process = CashoutProcessSystem::Instance()) process->CloseLoadingIfActive();
}

void FaceTec::GoBack() {
    if (auto* ui = TR_UISystem::Instance()) ui->OnBack();
}

}  // namespace trelvik
