#pragma once

#include <string>

namespace trelvik {

// The device's own id (one of the user identifiers).
struct IDFVUtility {
    // The device id; a platform error (engine::PlatformError) reaches the caller.
    static std::string GetIDFV();
};

}  // namespace trelvik
