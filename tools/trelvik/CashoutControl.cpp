/*
 * Plays the cashout screen's part by calling the app's own cashout objects directly. Run waits for
 * the server, finds the option in the status answer, prepares it as a payout or a voucher and
 * confirms it; OpenForm only opens the data screen. Both log the analytics events that a user's
 * taps would, and both let the app run on for a moment at the end. They depend on the app's
 * instances, so they look these up on every call and return an error text when a needed one is
 * missing.
 */
#include "tools/trelvik/CashoutControl.h"

#include <charconv>
#include <optional>

#include "app/backend/Server.h"
#include "app/cashout/CashoutController.h"
#include "app/cashout/CashoutProcessSystem.h"
#include "app/cashout/inputs/UI_EmailInput.h"
#include "app/core/analytics/FunnelEvents.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"

namespace trelvik::tools {

namespace {

// What the cashout settles in for: the overlay, the verification and the
// next state's opening.
constexpr double kSettleSeconds = 2.0;
// The app takes no cashout while the server loads (the refresh after a
// payout, say); the action waits that out first, at most this long.
constexpr double kLoadingWaitSeconds = 30.0;
// At this step the longest wait takes about 300 calls of _runFor.
constexpr double kLoadingStep = 0.1;

// The whole word must be the number: for "12x" from_chars reads 12 and stops at the x, so the word
// is refused. So are an empty word, a leading plus or space, and a value beyond 32 bits.
std::optional<std::int32_t> ParseId(const std::string& text) {
    std::int32_t id = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return id;
}

// The pointer leads into the answer the server holds, so use it within one action and do not keep
// it across calls.
const StatusData* Status() {
    auto* server = Server::Instance();
    return server && server->ResponseCheckStatus() ? &*server->ResponseCheckStatus() : nullptr;
}

}  // namespace

std::string CashoutControl::Usage() {
    return "cashout ID EMAIL | cashout voucher ID  cash out to the payout option ID of the status answer with\n"
           "                                 the e-mail, or buy the voucher ID, and confirm it (as the\n"
           "                                 cashout screen and its option popup would)\n"
           "cashout form ID|none|donation    opens the cashout data screen of the layout without vouchers for the\n"
           "                                 payout option ID, with the provider to pick, or for a donation (as\n"
           "                                 its provider list would)";
}

// The word sets two fields of the popup data: an id fills the option and hides the provider field,
// donation only hides the field, and none leaves both as they are, so the provider is still to be
// picked.
std::string CashoutControl::OpenForm(const std::string& which) {
    auto* process = CashoutProcessSystem::Instance();
    const auto* status = Status();
    if (!process || !process->_cashoutDataState || !status) return "the app has no cashout data screen or no status answer yet";
    CashoutDataPopupData data;
    if (which == "donation") {
        data.hideProviderField = true;
    } else if (which != "none") {
        const auto id = ParseId(which);
        if (!id) return "cashout form takes an option id, none or donation";
        // The search does not stop at a match, so of two options with the same id the last is
        // taken. An answer without a list counts as one without the option.
        if (status->payout_options)
            for (const auto& option : *status->payout_options)
                if (option.id == *id) data.payoutOption = option;
        if (!data.payoutOption) return "the status answer has no payout option " + which;
        data.hideProviderField = true;
        // As the provider list's element does.
        FunnelEvents::TryLogFunnelEvent("provided_selected");
        if (auto* analytics = TR_AnalyticsSystem::Instance()) {
            auto* controller = CashoutController::Instance();
            analytics->LogCashoutProcessEvent("provider_chosen", data.payoutOption->brand_name,
                                              data.payoutOption->provider_name, PayoutOptionType::PayoutOption,
                                              std::to_string(controller ? controller->WalletBalance() : 0));
        }
    }
    // Every refusal lies above this point, so a line that returns an error has logged no event and
    // started no cashout process.
    if (auto* controller = CashoutController::Instance()) controller->StartCashoutProcess();
    process->_cashoutDataState->Activate(std::move(data), false);
    if (_runFor) _runFor(kSettleSeconds);
    return {};
}

std::string CashoutControl::Run(const std::vector<std::string>& args) {
    // Taken before the loading wait, so a form opens at once, and nothing is confirmed.
    if (args.size() == 2 && args[0] == "form") return OpenForm(args[1]);
    if (args.size() != 2) return "it takes two words; " + Usage();
    // Without a _runFor there is nothing to let time pass with, so the loop is skipped. A server
    // still loading when the time is up is no error here: the action goes on and tries the
    // cashout.
    for (double waited = 0; _runFor && waited < kLoadingWaitSeconds; waited += kLoadingStep) {
        auto* server = Server::Instance();
        if (!server || !server->IsLoading()) break;
        _runFor(kLoadingStep);
    }
    auto* process = CashoutProcessSystem::Instance();
    // Looked up after the wait, since a load that ends during it may bring a new status answer.
    const auto* status = Status();
    if (!process || !status) return "the app has no cashout process or no status answer yet";
    const bool voucher = args[0] == "voucher";
    // The id is the second word after "voucher" and the first word otherwise, so any other first
    // word ends in the error below.
    const auto id = ParseId(voucher ? args[1] : args[0]);
    if (!id) return "the option id is not a number";
    if (!voucher) {
        const PayoutOptionData* found = nullptr;
        if (status->payout_options)
            for (const auto& option : *status->payout_options)
                if (option.id == *id) found = &option;
        if (!found) return "the status answer has no payout option " + std::to_string(*id);
        // A copy, so that the option no longer depends on the status answer once the popup opens.
        const PayoutOptionData option = *found;
        process->OpenCashoutOptionPopup(option);
        // The option popup's e-mail input keeps what the user typed.
        UI_EmailInput::Store(&option, args[1]);
    } else {
        // Holds the vendor together with its option, as the events below need both. As with payout
        // options, the last match wins.
        std::optional<ProviderOptionData> picked;
        if (status->voucher_vendors)
            for (const auto& vendor : *status->voucher_vendors)
                for (const auto& option : vendor.voucher_payout_options)
                    if (option.id == *id) picked = ProviderOptionData::ForVoucher(vendor, option);
        if (!picked) return "the status answer has no voucher option " + std::to_string(*id);
        // As the vendor's tile and its voucher do.
        if (auto* controller = CashoutController::Instance()) controller->StartCashoutProcess();
        auto* analytics = TR_AnalyticsSystem::Instance();
        const auto& vendor = *picked->Vendor();
        if (analytics) analytics->LogCashoutProcessEvent("attempt", "", std::nullopt);
        FunnelEvents::TryLogFunnelEvent("provided_selected");
        if (analytics) {
            analytics->LogCashoutProcessEvent("provider_chosen", vendor.vendor_name, picked->option->provider_name,
                                              PayoutOptionType::VoucherPayoutOption,
                                              std::to_string(picked->option->coins_fee));
            analytics->LogVoucherFunnelEvent("merchant_clicked", vendor.vendor_name);
            analytics->LogVoucherFunnelEvent("coupon_clicked", vendor.vendor_name, std::to_string(*id));
        }
        // The move empties picked, which vendor and the events above still read, so it has to come
        // after them.
        if (process->_providerOptionState) process->_providerOptionState->Activate(std::move(*picked), false);
    }
    // Both branches only prepare the choice; this call confirms it. Its outcome is not read, so an
    // empty return text means that the steps were carried out, not that the cashout succeeded.
    process->ConfirmCashout();
    if (_runFor) _runFor(kSettleSeconds);
    return {};
}

}  // namespace trelvik::tools
