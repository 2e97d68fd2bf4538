#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "kits/facetec/FaceTecKit.h"

namespace trelvik::tools {

// The runner's `facetec` action on the simulated face-verification component:
//
//   facetec                the checks started so far and the last one's
//                          check URL and language (keys and token masked)
//   facetec check          the next checks go to the backend (the default)
//   facetec cancel         the user leaves the next checks without a result
class FaceTecControl {
public:
    explicit FaceTecControl(std::shared_ptr<kits::SimulatedFaceTecKit> kit) : _kit(std::move(kit)) {}

    std::string Run(const std::vector<std::string>& args, std::ostream& out);
    static std::string Usage();

private:
    std::shared_ptr<kits::SimulatedFaceTecKit> _kit;
};

}  // namespace trelvik::tools
