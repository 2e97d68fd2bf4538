#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace trelvik::tools {

// The runner's view of the simulated offer-wall and survey kits:
//
//   offerwall         what the kits show: the wall on screen, the connects
//                     (token, user id) and the survey walls launched
//   offerwall close   leaves the wall the user is in (the device's back
//                     inside the kit)
class OfferwallControl {
public:
    std::string Run(const std::vector<std::string>& args, std::ostream& out);
    static std::string Usage();
};

}  // namespace trelvik::tools
