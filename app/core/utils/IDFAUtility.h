#pragma once

#include <string>

namespace trelvik {

// The device's advertising id (one of the user identifiers).
struct IDFAUtility {
    // The advertising id; any platform error gives "".
    static std::string GetIDFA();
};

}  // namespace trelvik
