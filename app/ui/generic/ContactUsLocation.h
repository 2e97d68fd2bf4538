#pragma once

#include <string>

namespace trelvik {

// Where the user asked for contact last (a generic screen's id, a help or
// contact button's location); empty until set, kept until the app ends. The
// support ticket and the support e-mail carry it (ContactUsHelper::location
// is this value).
struct ContactUsLocation {
    static inline std::string location;
};

}  // namespace trelvik
