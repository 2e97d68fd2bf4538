#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "kits/admediation/SimulatedAdMediationKit.h"

namespace trelvik::tools {

// The runner's `ad` action: drives the simulated mediation kit.
//
//   ad watch     the next full-screen ad is watched to its reward
//   ad skip      the next full-screen ad is closed before its reward
//   ad fail      the next full-screen ad fails to display
//   ad           prints the ad units and whether each has an ad loaded
class AdControl {
public:
    explicit AdControl(std::shared_ptr<kits::SimulatedAdMediationKit> kit) : _kit(std::move(kit)) {}

    // Runs one `ad` line (the words after "ad"); returns an error text, empty
    // on success. What `ad` alone prints goes to out.
    std::string Run(const std::vector<std::string>& args, std::ostream& out);

    static std::string Usage();

private:
    std::shared_ptr<kits::SimulatedAdMediationKit> _kit;
};

}  // namespace trelvik::tools
