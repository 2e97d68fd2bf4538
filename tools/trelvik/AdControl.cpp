/*
 * Turns the words of an `ad` line into either a script for the next full-screen ad, handed to the
 * simulated mediation kit, or a printed report. The report joins two sources: the ad units come
 * from the app's ads system, and whether each is loaded comes from the kit. An error is returned
 * as text before anything is set or printed.
 */
#include "tools/trelvik/AdControl.h"

#include "app/ads/TR_AdsSystem.h"

namespace trelvik::tools {

std::string AdControl::Usage() {
    return "ad watch | ad skip | ad fail     how the next full-screen ad plays (watched to its reward, closed\n"
           "                                 before it, failing to display); ad alone: the ad units and\n"
           "                                 whether each has an ad loaded";
}

std::string AdControl::Run(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() > 1) return "ad takes one word at most; " + Usage();
    if (args.size() == 1) {
        const std::string& verb = args[0];
        if (verb == "watch") {
            _kit->SetNextShow(kits::ShowScript::Watched());
        } else if (verb == "skip") {
            _kit->SetNextShow(kits::ShowScript::Skipped());
        } else if (verb == "fail") {
            _kit->SetNextShow(kits::ShowScript::FailingToDisplay());
        } else {
            return "unknown ad verb " + verb + "; " + Usage();
        }
        // Unknown verbs have returned above, so the last branch can only be fail.
        out << "ad: the next full-screen ad will " << (verb == "watch" ? "be watched to its reward"
                                                        : verb == "skip" ? "be closed before its reward"
                                                                          : "fail to display")
            << "\n";
        return {};
    }
    auto* ads = TR_AdsSystem::Instance();
    // A missing ads system and one without unit data both end as an empty optional, and print as
    // none.
    const auto units = ads ? ads->UnitsData() : std::nullopt;
    out << "ad units:";
    if (!units || (units->interstitial_units.empty() && units->rewarded_units.empty())) {
        out << " none\n";
    } else {
        out << "\n";
        const auto list = [&](kits::AdFormat format, const std::vector<AdUnit>& configured) {
            for (const auto& unit : configured)
                out << "  " << kits::ToString(format) << " " << unit.Id() << ": "
                    << (_kit->IsAdReady(format, unit.Id()) ? "loaded" : "no ad loaded") << "\n";
        };
        list(kits::AdFormat::Interstitial, units->interstitial_units);
        list(kits::AdFormat::Rewarded, units->rewarded_units);
    }
    // The order decides: a disabled system reads as off even when it is initialized, and starting
    // means neither disabled nor initialized.
    out << "ads: " << (!ads ? "no ads system" : ads->AdsDisabled ? "off" : ads->IsInitialized ? "on" : "starting")
        << "\n";
    return {};
}

}  // namespace trelvik::tools
