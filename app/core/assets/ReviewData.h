#pragma once

#include <string>

namespace trelvik {

// One review the trust screen shows (designer data): its avatar is found at
// the remote-configuration "image_cloud_url" followed by the translation of
// `profilePictureUrlLocalizedKey`.
struct ReviewData {
    std::string profilePictureUrlLocalizedKey;
};

}  // namespace trelvik
