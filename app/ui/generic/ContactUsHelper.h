#pragma once

#include <string>

namespace trelvik {

// Support-form helpers.
struct ContactUsHelper {
    // Where the user came from when the support form opened (a generic
    // screen's id, for example); empty until set, kept until the app ends.
    static inline std::string location;
};

}  // namespace trelvik
