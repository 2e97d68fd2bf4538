/*
 * Reports what the simulated offer-wall and survey kits hold, or closes the open wall. It keeps no
 * kit of its own: each run asks the registry, so it works on the kits installed at that moment.
 */
#include "tools/trelvik/OfferwallControl.h"

#include "kits/KitRegistry.h"

namespace trelvik::tools {

std::string OfferwallControl::Usage() {
    return "offerwall [close]             what the simulated offer-wall kits show; close: leaves the wall the user\n"
           "                              is in, as the device's back inside it";
}

std::string OfferwallControl::Run(const std::vector<std::string>& args, std::ostream& out) {
    auto kit = kits::Registry::Offerwall();
    // Only the single word close matches; close with a second word falls through to the error
    // below.
    if (args.size() == 1 && args[0] == "close") {
        if (!kit->Dismiss()) return "offerwall close: no offer wall is open";
        out << "offerwall: closed\n";
        return {};
    }
    if (!args.empty()) return "offerwall takes nothing or close; " + Usage();
    // Null when no wall is on screen, hence the closed wording.
    const auto* showing = kit->Showing();
    out << "offerwall: tapjoy " << (showing ? "open (placement " + showing->name + ")" : std::string("closed"))
        << (kit->IsConnected() ? ", connected" : ", not connected") << '\n';
    for (const auto& connect : kit->Connects()) {
        if (connect.plain) {
            out << "  connect (plain)\n";
            continue;
        }
        // The user id is an optional entry, so a connect without it prints user none.
        auto user = connect.options.find(kits::OfferwallKit::kUserIdOption);
        // The app token is a provider secret: only whether one was given is shown.
        out << "  connect token " << (connect.appToken.empty() ? "none" : "given") << " user "
            << (user == connect.options.end() ? std::string("none") : user->second) << '\n';
    }
    auto surveys = kits::Registry::Surveys();
    out << "offerwall: prodege walls launched " << surveys->Launches() << '\n';
    return {};
}

}  // namespace trelvik::tools
