#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/core/assets/ReviewData.h"
#include "app/core/lifecycle/Singleton.h"
#include "app/records/backend/StatusData.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// Warms the texture cache for the images the home screen, the cashout screens
// and the trust screen will need, so they show without a visible download.
// Every image goes to the folder "images", the review avatars to
// "localized/reviewAvatars".
class AssetsLoaderSystem : public Singleton<AssetsLoaderSystem> {
public:
    static constexpr const char* kImagesFolder = "images";
    static constexpr const char* kReviewAvatarsFolder = "localized/reviewAvatars";
    // How long the review avatars are waited for.
    static constexpr float kReviewImagesTimeoutSeconds = 5.0f;

    // Where the backend's answers are read from (the backend client sets it).
    struct DataSources {
        // The last status answer; none before one arrived.
        std::function<std::optional<StatusData>()> lastStatus;
    };
    static DataSources& Sources();

    // The games' images of the remote configuration (hyper, keep playing,
    // trending, explore more, wide format; not the notification image).
    void DownloadGamesImages();
    // The hyper image of every game the last status answer ranks hyper.
    void DownloadHyperGameImage();
    // The three images of every payout option of the last status answer.
    void DownloadPayoutsImages();
    // The review avatars; ends when each has loaded with a texture, or after
    // 5 seconds. A routine: the trust screen waits for it.
    static engine::Routine DownloadReviewImages(std::shared_ptr<const std::vector<ReviewData>> reviews);
};

}  // namespace trelvik
