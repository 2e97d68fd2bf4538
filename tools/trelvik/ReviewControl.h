#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "kits/review/ReviewKit.h"

namespace trelvik::tools {

// The runner's `review` action on the simulated store review service:
//
//   review                      the review flows requested and launched so far
//   review succeed|fail|none    how the store answers the next requests (none:
//                               the service gives no request at all)
//   review hold, review release the next requests wait; release answers them
class ReviewControl {
public:
    explicit ReviewControl(std::shared_ptr<kits::ReviewKit> kit) : _kit(std::move(kit)) {}

    std::string Run(const std::vector<std::string>& args, std::ostream& out);
    static std::string Usage();

private:
    std::shared_ptr<kits::ReviewKit> _kit;
};

}  // namespace trelvik::tools
