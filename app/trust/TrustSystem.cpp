/*
 * Decides whether the first-run trust screen is shown, gathers its content and holds the start-up
 * while it is open. Initialize must have finished before ShowTrust, because the thresholds are
 * tested against the ratings it stores. ShowTrust then polls _isTrustFinished, which
 * OnTrustCompleted sets when the user leaves. Both steps test IsDue for themselves, so a finished
 * tutorial or a switched-off screen skips their main work. The App Store cache at the end is
 * separate from this path.
 */
#include "app/trust/TrustSystem.h"

#include <sstream>
#include <string>
#include <utility>

#include "app/backend/Server.h"
#include "app/core/analytics/FunnelEvents.h"
#include "app/core/assets/AssetsLoaderSystem.h"
#include "app/core/assets/TexturesLoader.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/TimeUtility.h"
#include "app/ui/states/UIStateBase.h"
#include "engine/scene/Ref.h"

namespace trelvik {

namespace {

// The classic locale keeps the decimal point a dot on every device. The stream's default precision
// gives six significant digits, so 4.5678912 prints as 4.56789.
std::string Number(double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

std::string Flag(bool value) { return value ? "True" : "False"; }

// "rating: {0}, reviews: {1}, ratings: {2}, last updated at: {3}"
std::string RatingText(const StoreRating& rating) {
    return "rating: " + Number(rating.rating) + ", reviews: " + std::to_string(rating.number_of_reviews) +
           ", ratings: " + std::to_string(rating.number_of_ratings) + ", last updated at: " + rating.last_updated_at;
}

// Without storage the tutorial counts as not shown, so the user is treated as being on the first
// run.
bool TutorialShown() {
    auto* storage = StorageSystem::Instance();
    return storage && storage->storedMainTutorialShown.Value();
}

}  // namespace

std::optional<ReviewScreenData> TrustSystem::ReviewConfig() {
    auto* config = TR_RemoteConfigSystem::Instance();
    if (!config) return std::nullopt;
    return config->review_screen_data.value;
}

bool TrustSystem::IsDue() {
    const auto config = ReviewConfig();
    return !TutorialShown() && config && config->show_review_screen;
}

// Both parts are needed: a rating of 4.6 with 0 ratings behind it counts as none.
bool TrustSystem::IsGoogleRatingAvailable(const StoreRating& rating) {
    return rating.rating > 0 && rating.number_of_ratings > 0;
}

bool TrustSystem::IsTrustpilotRatingAvailable(const StoreRating& rating) {
    return rating.rating > 0 && rating.number_of_reviews > 0;
}

// The threshold is inclusive: 4.5 passes a threshold of 4.5. HasGoogleRating keeps an absent
// rating out even when the threshold is 0.
bool TrustSystem::ShouldShowStoreRating() const {
    const auto config = ReviewConfig();
    return config && config->show_google_rating && HasGoogleRating() &&
           _googleRatingData.rating >= config->google_rating_threshold;
}

bool TrustSystem::ShouldShowTrustpilotRating() const {
    // The defaults only give the log line something to print; the ReviewConfig() test in the
    // return still makes a missing configuration answer false.
    const auto config = ReviewConfig().value_or(ReviewScreenData{});
    TrustSystemLogger::Log([&] {
        return "reviewConfig.show_trustpilot_rating=[" + Flag(config.show_trustpilot_rating) +
               "], reviewConfig.trustpilot_rating_threshold=[" + Number(config.trustpilot_rating_threshold) +
               "], _trustPilotData.rating=[" + Number(_trustPilotData.rating) + "], HasTrustpilotRating=[" +
               Flag(HasTrustpilotRating()) + "]";
    });
    return ReviewConfig() && config.show_trustpilot_rating && HasTrustpilotRating() &&
           _trustPilotData.rating >= config.trustpilot_rating_threshold;
}

engine::Routine TrustSystem::Initialize() {
    TrustSystemLogger::Log([] { return std::string("Initialize"); }, LogSeverity::Info);
    if (!IsDue()) {
        const auto config = ReviewConfig();
        TrustSystemLogger::Log([shown = TutorialShown(), on = config && config->show_review_screen] {
            return "Trust System disabled: storedMainTutorialShown=[" + Flag(shown) +
                   "], review_screen_data.show_review_screen=[" + Flag(on) + "]";
        }, LogSeverity::Info);
        co_return;
    }
    // The flags live on the heap because the callbacks that set them may run after this routine
    // has gone.
    auto imagesDownloaded = std::make_shared<bool>(false);
    auto requestComplete = std::make_shared<bool>(false);
    // An iOS build waits for its App Store rating too; this one makes no such request.
    const bool appStoreComplete = true;
    // Started before the ratings request, so both run side by side and the wait lasts only as long
    // as the slower one.
    DownloadReviewImages([imagesDownloaded] { *imagesDownloaded = true; });
    auto self = engine::RefTo(this);
    if (auto* server = Server::Instance()) {
        server->GetAppRatings([self, requestComplete](RatingResponseData data) {
            TrustSystemLogger::Log([&data] {
                return "Rating data received: data=[" + RatingText(data.google_play) + ", " +
                       RatingText(data.trustpilot) + "]";
            }, LogSeverity::Info);
            // The ratings are dropped if the system has gone, but the flag is still set so that
            // the wait can end.
            if (auto* live = self.Get()) {
                live->_googleRatingData = data.google_play;
                live->_trustPilotData = data.trustpilot;
            }
            *requestComplete = true;
        });
    } else {
        // With no request there is no answer to wait for, so the flag is set here; otherwise the
        // wait below would not end.
        TrustSystemLogger::Log([] { return std::string("No backend client: no ratings"); }, LogSeverity::Warning);
        *requestComplete = true;
    }
    std::function<bool()> done = [imagesDownloaded, requestComplete, appStoreComplete] {
        return *imagesDownloaded && *requestComplete && appStoreComplete;
    };
    co_await engine::WaitUntil(std::move(done));
}

// Hands the routine its own copy of the cards, so later changes to `reviews` do not disturb a
// running download.
void TrustSystem::DownloadReviewImages(std::function<void()> onComplete) {
    StartRoutine(DownloadThenComplete(std::make_shared<const std::vector<ReviewData>>(reviews), std::move(onComplete)));
}

// Static, with its arguments taken by value: the routine's frame owns all it needs across the wait
// and touches no member.
engine::Routine TrustSystem::DownloadThenComplete(std::shared_ptr<const std::vector<ReviewData>> list,
                                                  std::function<void()> onComplete) {
    co_await AssetsLoaderSystem::DownloadReviewImages(std::move(list));
    if (onComplete) onComplete();
}

engine::Routine TrustSystem::ShowTrust() {
    if (IsDue()) {
        // Reset before the screen opens, so a finish left from an earlier showing does not end
        // this wait at once.
        _isTrustFinished = false;
        if (ShouldShowStoreRating() || ShouldShowTrustpilotRating()) {
            StartTrust();
            _waitingForUser = true;
            auto self = engine::RefTo(this);
            // Also ends when the system is destroyed; otherwise the start-up would wait for a flag
            // nobody can set.
            std::function<bool()> finished = [self] { return !self || self->_isTrustFinished; };
            co_await engine::WaitUntil(std::move(finished));
            // After the wait the object may be gone, so the member is reached through the
            // reference, not through this.
            if (auto* live = self.Get()) live->_waitingForUser = false;
        } else {
            TrustSystemLogger::Log([] { return std::string("Skipping Trust Screen"); }, LogSeverity::Info);
            _isTrustFinished = true;
        }
    }
    // Only the pictures this screen loaded: every other localized image keeps
    // its entry.
    if (auto* loader = TexturesLoader::Instance()) loader->ReleaseTexturesFromFolder(AssetsLoaderSystem::kReviewAvatarsFolder);
}

void TrustSystem::StartTrust() {
    TrustSystemLogger::Log([] { return std::string("Show Trust Screen"); }, LogSeverity::Info);
    if (_trustState) _trustState->Activate(false);
}

// Setting the flag is what releases ShowTrust, which sees it at its next check.
void TrustSystem::OnTrustCompleted() {
    FunnelEvents::TryLogFunnelEvent("trust_exit");
    _isTrustFinished = true;
    _waitingForUser = false;
}

// Freshness and result are separate: a recent time stamp with a rating of 0 sets isCacheFresh to
// true yet returns none, so a caller must look at both.
std::optional<AppStoreRatingData> TrustSystem::LoadCachedAppStoreRating(bool& isCacheFresh) const {
    isCacheFresh = false;
    auto* storage = StorageSystem::Instance();
    if (!storage) return std::nullopt;
    const std::int64_t stored = storage->storedAppStoreRatingUpdatedAt.Value();
    // The stamp is in seconds since the epoch; anything below 1 means no rating was saved.
    if (stored < 1) return std::nullopt;
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         TimeUtility::DeviceUtcNow().time_since_epoch()).count();
    // Whole seconds are compared: an age of 86400 still counts as fresh, 86401 does not. A stale
    // rating is still returned, with isCacheFresh false.
    isCacheFresh = now - stored < AppStoreCacheTtlSeconds + 1;
    AppStoreRatingData data;
    data.rating = storage->storedAppStoreRatingValue.Value();
    data.count = storage->storedAppStoreRatingCount.Value();
    data.updatedAt = std::chrono::sys_seconds(std::chrono::seconds(stored));
    if (data.rating > 0 && data.count >= 1) return data;
    return std::nullopt;
}

// The time stored is the device's clock at saving; data.updatedAt is not used, so a later load
// reports the moment of saving.
void TrustSystem::SaveAppStoreRating(const AppStoreRatingData& data) {
    auto* storage = StorageSystem::Instance();
    if (!storage) return;
    storage->storedAppStoreRatingValue.SetValue(data.rating);
    storage->storedAppStoreRatingCount.SetValue(data.count);
    storage->storedAppStoreRatingUpdatedAt.SetValue(std::chrono::duration_cast<std::chrono::seconds>(
        TimeUtility::DeviceUtcNow().time_since_epoch()).count());
}

}  // namespace trelvik
