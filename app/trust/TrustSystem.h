#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <functional>
#include <vector>

#include "app/core/assets/ReviewData.h"
#include "app/core/lifecycle/Singleton.h"
#include "app/records/backend/RatingResponseData.h"
#include "app/records/remoteconfig/ReviewScreenData.h"
#include "engine/routines/Routine.h"

namespace trelvik {

class UIStateBase;

// The App Store rating an iOS build shows in place of the store rating.
struct AppStoreRatingData {
    float rating = 0.0f;
    int count = 0;
    std::chrono::sys_seconds updatedAt{};

    bool IsAvailable() const { return rating > 0 && count > 0; }
};

// The first-run trust screen: whether it is due, the ratings and review
// pictures it shows (fetched during the online start-up), and the start-up
// step that opens it and holds until the user leaves it.
class TrustSystem : public Singleton<TrustSystem> {
public:
    // How long a cached App Store rating stays fresh.
    static constexpr std::int64_t AppStoreCacheTtlSeconds = 86400;

    // ---- designer data
    // The state of the trust screen.
    UIStateBase* _trustState = nullptr;
    // The review cards of the carousel, in their order.
    std::vector<ReviewData> reviews;

    // The online start-up's step: unless the screen is off or the user has
    // been through the first run, fetches the ratings and the review pictures
    // and ends when both are in (the ratings request always answers, the
    // pictures are given up on after 5 seconds).
    engine::Routine Initialize();
    // The start-up's step before the first-run tutorial: opens the screen when
    // a rating passes its threshold and waits until the user leaves it; last,
    // frees the review pictures.
    engine::Routine ShowTrust();
    void StartTrust();
    // The user left the screen: the waiting start-up goes on.
    void OnTrustCompleted();

    bool ShouldShowStoreRating() const;
    bool ShouldShowTrustpilotRating() const;
    bool ShouldShowTrustScreen() const { return ShouldShowStoreRating() || ShouldShowTrustpilotRating(); }
    const std::vector<ReviewData>& GetReviews() const { return reviews; }
    // Loads the review pictures, then calls the completion.
    void DownloadReviewImages(std::function<void()> onComplete);

    const StoreRating& GoogleRatingData() const { return _googleRatingData; }
    const StoreRating& TrustPilotData() const { return _trustPilotData; }
    const AppStoreRatingData& GetAppStoreRatingData() const { return _appStoreRatingData; }
    bool HasGoogleRating() const { return IsGoogleRatingAvailable(_googleRatingData); }
    bool HasTrustpilotRating() const { return IsTrustpilotRatingAvailable(_trustPilotData); }
    bool HasAppStoreRating() const { return _appStoreRatingData.IsAvailable(); }
    // The store counts ratings, Trustpilot counts reviews.
    static bool IsGoogleRatingAvailable(const StoreRating& rating);
    static bool IsTrustpilotRatingAvailable(const StoreRating& rating);

    // The App Store rating of an iOS build, cached in the store: none when
    // nothing usable is cached; `isCacheFresh` tells whether the stored one is
    // younger than a day.
    std::optional<AppStoreRatingData> LoadCachedAppStoreRating(bool& isCacheFresh) const;
    void SaveAppStoreRating(const AppStoreRatingData& data);

    bool IsTrustFinished() const { return _isTrustFinished; }
    // The start-up stands at the trust screen, waiting for the user.
    bool IsWaitingForUser() const { return _waitingForUser; }

private:
    // The remote "review_screen_data"; none when the configuration has no
    // such record (the screen is then off).
    static std::optional<ReviewScreenData> ReviewConfig();
    // The first run with the screen switched on.
    static bool IsDue();
    static engine::Routine DownloadThenComplete(std::shared_ptr<const std::vector<ReviewData>> list,
                                                std::function<void()> onComplete);

    StoreRating _googleRatingData;
    StoreRating _trustPilotData;
    AppStoreRatingData _appStoreRatingData;
    bool _isTrustFinished = false;
    bool _waitingForUser = false;
};

}  // namespace trelvik
