#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace trelvik {

// One review the trust screen shows (designer data). Its texts are keys of
// the string table; its avatar is found at the remote-configuration
// "image_cloud_url" followed by the translation of
// `profilePictureUrlLocalizedKey`. The iOS keys are read by an iOS build only.
struct ReviewData {
    int stars = 5;
    std::string reviewTextLocalizedKey;
    std::string profilePictureUrlLocalizedKey;
    std::string authorNameLocalizedKey;
    std::string iosReviewTextLocalizedKey;
    std::string iosProfilePictureUrlLocalizedKey;
    std::string iosAuthorNameLocalizedKey;
    // When the review was written; none shows a recent day.
    std::optional<std::chrono::sys_seconds> date;
};

}  // namespace trelvik
