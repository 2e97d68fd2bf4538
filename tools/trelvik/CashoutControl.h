#pragma once

#include <functional>
#include <string>
#include <vector>

namespace trelvik::tools {

// The runner's `cashout` action, standing in for the cashout screen and its
// option popup:
//
//   cashout ID EMAIL       the payout option ID of the status answer, with the
//                          e-mail stored under it, confirmed
//   cashout voucher ID     the voucher option ID of a vendor, confirmed
//   cashout form ID|none|donation
//                          the cashout data screen of the layout without
//                          vouchers, for the option ID (provider fixed), with
//                          the provider to pick, or for a donation
//
// Both first wait (at most 30 s) while the server loads, as the app takes no
// cashout then.
class CashoutControl {
public:
    explicit CashoutControl(std::function<void(double)> runFor) : _runFor(std::move(runFor)) {}

    // Runs one `cashout` line (the words after "cashout"); returns an error
    // text, empty on success.
    std::string Run(const std::vector<std::string>& args);

    static std::string Usage();

private:
    std::string OpenForm(const std::string& which);

    std::function<void(double)> _runFor;
};

}  // namespace trelvik::tools
