/*
 * Takes a confirmed cashout through its steps: a check that an option is chosen, the identity
 * verification run by FaceTec, the profile-data form when stored data is missing, and then one
 * create request for a payout or a voucher. The getters derive provider, type and coins afresh
 * from the data of the option states, so what those states hold at each step decides what is
 * logged and sent. Control returns through callbacks that hold an engine::Ref and check it before
 * touching the system. _requestInFlight and the loading overlay together keep a second request
 * from starting. The outcome is shown in a popup, and FinishAfterPopup ends a successful cashout
 * by changing state and raising _onCashoutCompleted.
 */
#include "app/cashout/CashoutProcessSystem.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "app/backend/Server.h"
#include "app/cashout/CashoutController.h"
#include "app/cashout/FaceTec.h"
#include "app/core/analytics/FunnelEvents.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/UnicodeCase.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/UICommander.h"
#include "app/ui/generic/PopupUtilities.h"
#include "app/ui/generic/UIGenericPopupState.h"
#include "engine/scene/World.h"

namespace trelvik {

namespace {

TR_AnalyticsSystem* Analytics() { return TR_AnalyticsSystem::Instance(); }

// Without a controller the balance reads as "0", so the analytics calls still get a number.
std::string WalletBalanceText() {
    auto* controller = CashoutController::Instance();
    return std::to_string(controller ? controller->WalletBalance() : 0);
}

// The stored age as a decimal integer; 0 when it is not one.
std::int32_t ParsedAge(const std::string& text) {
    std::int32_t age = 0;
    const auto* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, age);
    // The whole text has to be used up, not just a leading number: "25" gives 25, while "25y"
    // stops at the y, leaves at short of end and gives 0. Empty text and a number too large for 32
    // bits come back with an error and give 0 as well.
    if (error != std::errc() || at != end) return 0;
    return age;
}

// Either sign is enough: the provider name in any letter case, or the flag on the option. The
// result picks which of the two requested popups is shown after the payout is created.
bool IsTremendous(const PayoutOptionData& option) {
    return UnicodeCase::ToLower(option.provider_name) == "tremendous" || option.is_tremendous;
}

}  // namespace

void CashoutProcessSystem::OnDestroy() {
    // The watch's lambda captures a plain this, unlike the request callbacks, so the subscription
    // has to go before the object does.
    _profileStateWatch.Reset();
    Singleton<CashoutProcessSystem>::OnDestroy();
}

// A missing config system or an unset voucher_payout value counts as disabled, which selects the
// classic layout. The value is read again at each call, so a config change takes effect in the
// middle of a cashout too.
bool CashoutProcessSystem::VoucherMode() {
    auto* config = TR_RemoteConfigSystem::Instance();
    return config && config->voucher_payout.value && config->voucher_payout.value->enabled;
}

const ProviderOptionData* CashoutProcessSystem::ProviderData() const {
    return _providerOptionState ? &_providerOptionState->Data : nullptr;
}

// Returns a copy, so the caller's option doesn't change when the popup or screen data is replaced.
// In voucher mode a chosen voucher gives nullopt here, which is how SendRequest tells the two
// kinds apart.
std::optional<PayoutOptionData> CashoutProcessSystem::ChosenPayoutOption() const {
    if (!VoucherMode()) return _cashoutDataState ? _cashoutDataState->Data.payoutOption : std::nullopt;
    const auto* data = ProviderData();
    const auto* option = data ? data->PayoutOption() : nullptr;
    if (option) return *option;
    return std::nullopt;
}

bool CashoutProcessSystem::HasChosenOption() const {
    if (ChosenPayoutOption()) return true;
    const auto* data = ProviderData();
    // A voucher counts as chosen only together with its vendor, because SendRequest needs both to
    // send it.
    return VoucherMode() && data && data->IsVoucherOption() && data->Vendor();
}

std::string CashoutProcessSystem::GetProvider() const {
    if (auto option = ChosenPayoutOption()) return option->brand_name;
    const auto* data = VoucherMode() ? ProviderData() : nullptr;
    return data && data->provider ? data->provider->BrandName() : std::string();
}

// In voucher mode a chosen voucher's own provider name comes first, then the payout option's. With
// neither, the name is empty rather than an error, since the value goes to analytics and the
// verification.
std::string CashoutProcessSystem::GetProviderName() const {
    const auto* data = VoucherMode() ? ProviderData() : nullptr;
    if (data && data->option) return data->option->provider_name;
    if (auto option = ChosenPayoutOption()) return option->provider_name;
    return {};
}

PayoutOptionType CashoutProcessSystem::GetPayoutOptionType() const {
    if (!VoucherMode()) return PayoutOptionType::PayoutOption;
    const auto* data = ProviderData();
    // In voucher mode anything that is not a payout option reports as a voucher, including the
    // case where nothing is chosen yet. ConfirmCashout and SendRequest therefore check
    // HasChosenOption before they use this.
    return data && data->PayoutOption() ? PayoutOptionType::PayoutOption : PayoutOptionType::VoucherPayoutOption;
}

// A voucher costs its own fee, while a payout option is reported with the whole wallet balance.
// With a balance of 900 and a voucher fee of 300 the voucher gives "300" and a payout option gives
// "900".
std::string CashoutProcessSystem::GetPayoutCoins() const {
    const auto* data = VoucherMode() ? ProviderData() : nullptr;
    if (data && data->option) return std::to_string(data->option->coins_fee);
    return WalletBalanceText();
}

// ---- the steps

void CashoutProcessSystem::OpenCashoutOptionPopup(const PayoutOptionData& option) {
    if (auto* controller = CashoutController::Instance()) controller->StartCashoutProcess();
    if (auto* analytics = Analytics()) analytics->LogCashoutProcessEvent("attempt", "", std::nullopt);
    FunnelEvents::TryLogFunnelEvent("provided_selected");
    if (auto* analytics = Analytics())
        analytics->LogCashoutProcessEvent("provider_chosen", option.brand_name, option.provider_name,
                                          PayoutOptionType::PayoutOption, WalletBalanceText());
    // The data handed over here is what ProviderData reads from then on, so in voucher mode the
    // later steps find the option through this popup.
    if (_providerOptionState) _providerOptionState->Activate(ProviderOptionData::ForPayoutOption(option), false);
}

// True only when the overlay is the state in front. An overlay with another state opened over it
// doesn't count.
bool CashoutProcessSystem::LoadingActive() const {
    auto* ui = TR_UISystem::Instance();
    return ui && _ingameLoadingState && ui->ActiveState() == _ingameLoadingState;
}

void CashoutProcessSystem::CloseLoadingIfActive() {
    // OnBack leaves whatever state is active, so without the check this would close the user's
    // current screen whenever the overlay is not in front.
    if (LoadingActive()) TR_UISystem::Instance()->OnBack();
}

void CashoutProcessSystem::GoBack() {
    if (auto* ui = TR_UISystem::Instance()) ui->OnBack();
}

void CashoutProcessSystem::ShowNoOptionsError() {
    SystemsLogger::Log([] { return std::string("Cashout: no payout option is chosen"); }, LogSeverity::Error);
    ShowErrorPopup("no_options_error_title", "no_options_error_info");
}

void CashoutProcessSystem::ConfirmCashout() {
    // While the server is still loading, the tap is dropped without a message, before anything is
    // logged or opened.
    if (auto* server = Server::Instance(); server && server->IsLoading()) return;
    // A second tap while the first one's overlay is up asks for nothing.
    if (LoadingActive() || _requestInFlight) return;
    // Checked before the overlay goes up, so the error popup doesn't have to share the screen with
    // it.
    if (!HasChosenOption()) {
        ShowNoOptionsError();
        return;
    }
    if (auto* analytics = Analytics())
        analytics->LogCashoutProcessEvent("details_filled_in", GetProvider(), GetProviderName(), GetPayoutOptionType(),
                                          GetPayoutCoins());
    // The overlay goes up before the verification starts, because the verification's early exits
    // close it again. It also blocks further taps during the verification, when _requestInFlight
    // is not yet set.
    if (auto* commander = UICommander::Instance()) commander->ShowInGameLoading();
    StartVerification();
}

void CashoutProcessSystem::RetryVerification() { StartVerification(); }

void CashoutProcessSystem::StartVerification() {
    auto* faceTec = FaceTec::Instance();
    if (!faceTec) {
        SystemsLogger::Log([] { return std::string("Cashout: there is no identity verification"); },
                           LogSeverity::Error);
        CloseLoadingIfActive();
        return;
    }
    // The verification shows its own outcome when the check does not pass;
    // the continuation comes only with a passed one.
    const auto self = engine::RefTo(this);
    // The provider, type and coins are worked out now and passed by value. The continuation
    // carries none of them: SendRequest reads the chosen option again when it runs.
    faceTec->StartVerification(GetProvider(), GetProviderName(), GetPayoutOptionType(), GetPayoutCoins(), [self] {
        if (auto* live = self.Get()) live->ContinueAfterVerification(true);
    });
}

// Decides whether the form has to come before the request. Vouchers need no profile data. For a
// payout option a missing address or full name is enough to ask, while age and gender count only
// when cashout_age_gender_enable is on: with address and name stored and age empty, the form opens
// with the flag on and is skipped with it off.
bool CashoutProcessSystem::ProfileDataNeeded() const {
    const auto* data = VoucherMode() ? ProviderData() : nullptr;
    if (data && data->IsVoucherOption()) return false;
    auto* storage = StorageSystem::Instance();
    if (!storage) return false;
    if (storage->storedAddress.Value().empty() || storage->storedFullName.Value().empty()) return true;
    auto* config = TR_RemoteConfigSystem::Instance();
    const bool ageAndGender = config && config->cashout_age_gender_enable.value;
    return ageAndGender && (storage->storedAge.Value().empty() || storage->storedGender.Value().empty());
}

void CashoutProcessSystem::ContinueAfterVerification(bool accepted) {
    if (!accepted) {
        CloseLoadingIfActive();
        return;
    }
    // With all data present the overlay stays up and SendRequest goes on beneath it, so the user
    // sees no gap between verification and request.
    if (!ProfileDataNeeded()) {
        SendRequest();
        return;
    }
    // The overlay has to close before the form opens. Once the form is the active state,
    // CloseLoadingIfActive would find the overlay not in front and leave it open underneath.
    CloseLoadingIfActive();
    OpenProfileDataStep();
}

void CashoutProcessSystem::OpenProfileDataStep() {
    // The form is a popup in the voucher layout and a full state in the classic one. The watch
    // below compares against this same pointer, so a change of mode while the form is open does
    // not confuse it.
    UIStateBase* state = VoucherMode() ? _profileDataPopupState : _profileDataState;
    auto* ui = TR_UISystem::Instance();
    if (!state || !ui) {
        SystemsLogger::Log([] { return std::string("Cashout: there is no profile-data state"); }, LogSeverity::Error);
        return;
    }
    // Tells OnClickedProfileDataContinueButton that continue means sending the request. The flag
    // stays set while the overlay covers the form, so the user can continue again after a failed
    // request.
    _processInProgress = true;
    // The step ends when its state closes for anything but the loading
    // overlay of its own request (after a failed request the user is back
    // on it and may continue again).
    _profileStateWatch = ui->OnStateChange.SubscribeScoped(
        [this, state](UIStateBase* newState, bool, UIStateBase* oldState) {
            // Changes between other states and a reopening of the form itself are passed over.
            // Going from the form to home ends the step; going from the form to the loading
            // overlay does not.
            if (oldState != state || newState == state || newState == _ingameLoadingState) return;
            _processInProgress = false;
            // The reset stays last, because it drops the subscription this callback belongs to.
            _profileStateWatch.Reset();
        });
    state->Activate(false);
}

// The same button serves two situations. During a cashout it sends the request; with no
// profile-data step running it simply leaves the form. Taps during loading or an open request are
// ignored, so a double tap sends one request.
void CashoutProcessSystem::OnClickedProfileDataContinueButton() {
    if (LoadingActive() || _requestInFlight) return;
    if (_processInProgress) {
        SendRequest();
        return;
    }
    GoBack();
}

void CashoutProcessSystem::SendRequest() {
    if (_requestInFlight) return;
    // Cleared for each attempt, so a flag left by an earlier failed request can't select the wrong
    // popup for this one.
    _isTremendousPayout = false;
    if (!HasChosenOption()) {
        CloseLoadingIfActive();
        ShowNoOptionsError();
        return;
    }
    // Coming from the profile form the overlay is down and is opened again here; coming straight
    // from the verification it is usually still in front and is not opened twice.
    if (_ingameLoadingState && !LoadingActive()) _ingameLoadingState->Activate(false);
    if (auto* analytics = Analytics())
        analytics->LogCashoutProcessEvent("processing", GetProvider(), GetProviderName(), GetPayoutOptionType(),
                                          GetPayoutCoins());
    // A payout option takes precedence, and the voucher branch below runs only when there is none.
    if (auto option = ChosenPayoutOption()) {
        SendCashoutRequest(*option);
        return;
    }
    const auto* data = ProviderData();
    if (data && data->option && data->Vendor()) {
        if (auto* analytics = Analytics())
            analytics->LogVoucherFunnelEvent("coupon_confirm", data->Vendor()->vendor_name,
                                             std::to_string(data->option->id));
        SendVoucherRequest(*data->option);
        return;
    }
    SystemsLogger::Log([] { return std::string("Cashout: nothing to send"); }, LogSeverity::Warning);
    CloseLoadingIfActive();
}

// Sends the payout with the stored personal data. The early exits close the overlay and leave
// _requestInFlight unset, so the user can try again.
void CashoutProcessSystem::SendCashoutRequest(const PayoutOptionData& option) {
    auto* storage = StorageSystem::Instance();
    auto* server = Server::Instance();
    if (!storage || !server) {
        CloseLoadingIfActive();
        return;
    }
    const auto& emails = storage->storedProvidersEmails.Value().dict;
    std::string email;
    // An address stored under the option's own id wins over the shared one under -1. With entries
    // for 7 and -1, option 7 uses its own and option 9 falls back to -1. An empty entry under the
    // option's id is still taken and ends in the invalid-email popup.
    if (auto own = emails.find(option.id); own != emails.end())
        email = own->second;
    else if (auto loose = emails.find(-1); loose != emails.end())
        email = loose->second;
    if (email.empty()) {
        CloseLoadingIfActive();
        ShowErrorPopup("invalid_email_title", "invalid_email_info");
        return;
    }
    _isTremendousPayout = IsTremendous(option);
    SystemsLogger::Log([tremendous = _isTremendousPayout, option] {
        return std::string("[TREMENDOUS] Set _isTremendousPayout=") + (tremendous ? "True" : "False") +
               " (provider_name=" + option.provider_name + ", is_tremendous=" + (option.is_tremendous ? "True" : "False") +
               ")";
    });
    // Set before the call, because an answer delivered during the call clears it in
    // OnRequestAnswered. Setting it afterwards would leave it on and block later requests.
    _requestInFlight = true;
    const auto self = engine::RefTo(this);
    server->SendCreatePayoutRequest(option.id, email, storage->storedAddress.Value(), storage->storedFullName.Value(),
                                    ParsedAge(storage->storedAge.Value()), storage->storedGender.Value(),
                                    [self](std::optional<Response_CreatePayout> answer) {
                                        if (auto* live = self.Get()) live->OnRequestAnswered(std::move(answer));
                                    });
}

void CashoutProcessSystem::SendVoucherRequest(const VoucherPayoutOptionData& option) {
    auto* server = Server::Instance();
    if (!server) {
        CloseLoadingIfActive();
        return;
    }
    _requestInFlight = true;
    const auto self = engine::RefTo(this);
    // The option is captured by value, as the reference points into the popup's data, which may
    // have been replaced by the time the answer comes.
    server->SendCreateVoucherPayoutRequest(option.id, [self, option](std::optional<Response_CreatePayout> answer) {
        auto* live = self.Get();
        if (!live) return;
        // The removal comes before the outcome is handled, so the vendor list is already updated
        // when the popup opens. With no answer at all the option stays in the list.
        if (answer) live->RemoveVoucherPayoutOption(option);
        live->OnRequestAnswered(std::move(answer));
    });
}

// Both kinds of request end here. The flag is cleared first, and the overlay closes before any
// popup opens, since a popup in front would keep CloseLoadingIfActive from closing it.
void CashoutProcessSystem::OnRequestAnswered(std::optional<Response_CreatePayout> answer) {
    _requestInFlight = false;
    CloseLoadingIfActive();
    if (answer) {
        ProcessPayoutRequestResponse(*answer);
        return;
    }
    // No answer: the backend may have made the payout all the same, so the
    // user's data is fetched again.
    if (auto* server = Server::Instance()) server->TryUpdateData();
}

// Edits the last status response in place, so a bought voucher disappears from the list without
// waiting for new data.
void CashoutProcessSystem::RemoveVoucherPayoutOption(const VoucherPayoutOptionData& option) {
    auto* server = Server::Instance();
    if (!server || !server->MutableResponseCheckStatus()) return;
    auto& vendors = server->MutableResponseCheckStatus()->voucher_vendors;
    if (!vendors) return;
    for (auto vendor = vendors->begin(); vendor != vendors->end(); ++vendor) {
        auto& options = vendor->voucher_payout_options;
        auto found = std::find(options.begin(), options.end(), option);
        if (found == options.end()) continue;
        options.erase(found);
        // A vendor whose last option was taken goes too. The function returns right after the
        // erase, because the loop's iterator must not be advanced once its element is gone.
        if (options.empty()) vendors->erase(vendor);
        return;
    }
}

void CashoutProcessSystem::ProcessPayoutRequestResponse(const Response_CreatePayout& answer) {
    // Success needs both a payout and an empty error on it. Everything else falls through to the
    // error codes of the answer itself.
    if (answer.payout && answer.payout->error.empty()) {
        const Response_Payout& payout = *answer.payout;
        auto* controller = CashoutController::Instance();
        if (controller && controller->Payouts()) {
            // The list is copied, extended and handed back through SetPayouts instead of being
            // changed in place. The new payout goes to the front, and an id already in the list is
            // not added twice, so handling the same answer again leaves one entry.
            auto list = *controller->Payouts();
            const bool known = std::any_of(list.begin(), list.end(), [&](const auto& p) { return p.id == payout.id; });
            if (!known) {
                list.insert(list.begin(), payout);
                controller->SetPayouts(std::move(list));
            }
        }
        FunnelEvents::TryLogFunnelEvent("transfer_requested");
        SystemsLogger::Log([this] {
            return std::string("[TREMENDOUS] _isTremendousPayout=") + (_isTremendousPayout ? "True" : "False") +
                   ", popup assigned=" + (_tremendousRequestedPopup ? "True" : "False");
        });
        if (payout.voucher_reward) {
            // Stays set until OnVoucherRedeemPopupClosed clears it, which is what lets that method
            // finish a voucher cashout once.
            _isVoucherPayout = true;
            if (_voucherRedeemPopup) {
                // However the popup closes, the cashout ends once; use-later
                // ends it after its own note instead.
                _voucherUseLater = false;
                // The data has to be in place before the popup is shown. The use-later mark is
                // cleared just above so that one left by an earlier voucher doesn't suppress this
                // popup's ending.
                _voucherRedeemPopup->Data = payout;
                const auto self = engine::RefTo(this);
                PopupUtilities::ShowWithCallback(_voucherRedeemPopup, [self] {
                    if (auto* live = self.Get(); live && !live->_voucherUseLater) live->OnVoucherRedeemPopupClosed();
                });
            }
        } else if (_isTremendousPayout) {
            // Used up here, so the flag describes one payout only.
            _isTremendousPayout = false;
            ShowRequestedPopup(_tremendousRequestedPopup, _tremendousRequestedPopupData);
        } else {
            ShowRequestedPopup(_transferRequestedPopup, _transferRequestedPopupData);
        }
        if (auto* server = Server::Instance()) server->TryUpdateData();
        return;
    }
    const std::string& error = answer.error;
    // This status replaces the error popup with the ban screen, and nothing goes back first.
    if (error == "invalid_user_status") {
        if (auto* commander = UICommander::Instance()) commander->ShowBanScreen();
        return;
    }
    static const std::pair<const char*, const char*> kErrors[] = {
        {"invalid_input", "invalid_input"},           {"invalid_email", "invalid_email"},
        {"invalid_full_name", "invalid_full_name"},   {"invalid_full_address", "invalid_full_address"},
        {"api_error", "no_options_error"},
    };
    // Each code maps to the stem of two text keys: "invalid_email" gives "invalid_email_title" and
    // "invalid_email_info", while "api_error" borrows the texts of "no_options_error". The current
    // state is left before the popup opens.
    for (const auto& [code, keys] : kErrors) {
        if (error != code) continue;
        GoBack();
        ShowErrorPopup(std::string(keys) + "_title", std::string(keys) + "_info");
        return;
    }
}

void CashoutProcessSystem::ShowErrorPopup(const std::string& titleKey, const std::string& infoKey) {
    if (!_genericPopupState) {
        SystemsLogger::Log([] { return std::string("Cashout: there is no generic popup"); }, LogSeverity::Error);
        return;
    }
    GenericPopupOpenData data;
    data.genericScreenData.titleKey = titleKey;
    data.genericScreenData.hasInfoText = true;
    data.genericScreenData.infoKey = infoKey;
    data.genericScreenData.buttonKey = "ok";
    // The button callback captures the home state instead of this, so it needs nothing from the
    // system when pressed. VoucherMode is asked at the press, not when the popup opens.
    UIStateBase* home = _homeState;
    data.onClickMainButton = [home] {
        // Back to the cashout screen with vouchers (home while it is not
        // built), to home without.
        auto* commander = UICommander::Instance();
        UIStateBase* cashout = commander ? static_cast<UIStateBase*>(commander->CashoutScreen()) : nullptr;
        UIStateBase* target = VoucherMode() && cashout ? cashout : home;
        if (target) target->Activate(false);
    };
    _genericPopupState->Activate(std::move(data), false);
}

// Shared by both requested popups, which differ only in the state and description passed in. The
// button leads home, while the closing callback is what completes the cashout.
void CashoutProcessSystem::ShowRequestedPopup(UIGenericPopupState* popup, const GenericPopupDataState* description) {
    if (!popup || !description) {
        SystemsLogger::Log([] { return std::string("Cashout: there is no payout popup"); }, LogSeverity::Error);
        return;
    }
    GenericPopupOpenData data;
    data.genericScreenData = description->data;
    UIStateBase* home = _homeState;
    data.onClickMainButton = [home] {
        if (auto* ui = TR_UISystem::Instance(); ui && home) ui->ChangeState(home, true);
    };
    const auto self = engine::RefTo(this);
    data.onClose = [self] {
        if (auto* live = self.Get()) live->OnRequestedPopupClosed();
    };
    popup->Activate(std::move(data), false);
}

void CashoutProcessSystem::OnRequestedPopupClosed() {
    GetWorld().Routines().Start(FinishAfterPopup(engine::RefTo(this), _homeState, true), this);
}

void CashoutProcessSystem::OnVoucherRedeemPopupClosed() {
    // The flag makes the ending happen once: a second call, or one outside a voucher cashout,
    // stops here.
    if (!_isVoucherPayout) return;
    _isVoucherPayout = false;
    auto* commander = UICommander::Instance();
    UIStateBase* cashout = commander ? static_cast<UIStateBase*>(commander->CashoutScreen()) : nullptr;
    GetWorld().Routines().Start(FinishAfterPopup(engine::RefTo(this), cashout ? cashout : _homeState, false), this);
}

// Static and given a Ref, because the routine is suspended across frames and the system may be
// gone when it resumes. The first wait lets the popup's closing finish before the state changes,
// and the second lets that change settle before listeners hear of the completion.
engine::Routine CashoutProcessSystem::FinishAfterPopup(engine::Ref<CashoutProcessSystem> self, UIStateBase* target,
                                                       bool onBack) {
    co_await engine::NextFrame();
    auto* ui = TR_UISystem::Instance();
    if (ui && target) ui->ChangeState(target, onBack);
    co_await engine::NextFrame();
    auto* live = self.Get();
    if (live && live->_onCashoutCompleted) live->_onCashoutCompleted->Invoke();
}

}  // namespace trelvik
