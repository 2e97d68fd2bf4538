/*
 * Collects image links from the remote configuration and the last status answer and asks
 * TexturesLoader for them. The game and payout methods drop what the loader returns, while the
 * review routine keeps its entries and waits for them with a time limit. Status answers come
 * through a function in Sources(), which has to be set first; until then the methods that need a
 * status do nothing. Missing data ends a method quietly.
 */
#include "app/core/assets/AssetsLoaderSystem.h"

#include <string>

#include "app/core/assets/TexturesLoader.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/utils/WaitUntilOrTimeout.h"

namespace trelvik {

namespace {

// Skips empty links, so callers can pass each field unchecked. Without a loader the request is
// dropped, not kept for later.
void RequestImage(const std::string& link) {
    if (link.empty()) return;
    if (auto* loader = TexturesLoader::Instance()) loader->GetTexture(link, AssetsLoaderSystem::kImagesFolder);
}

std::optional<GameAppsData> Games() {
    auto* config = TR_RemoteConfigSystem::Instance();
    return config ? config->gaming_apps_data.value : std::nullopt;
}

std::optional<StatusData> LastStatus() {
    const auto& source = AssetsLoaderSystem::Sources().lastStatus;
    // Calling an empty std::function would throw, so an unset source counts as no status yet.
    return source ? source() : std::nullopt;
}

}  // namespace

AssetsLoaderSystem::DataSources& AssetsLoaderSystem::Sources() {
    static DataSources sources;
    return sources;
}

void AssetsLoaderSystem::DownloadGamesImages() {
    auto games = Games();
    if (!games) return;
    for (const auto& game : games->gameApps) {
        for (const auto* link : {&game.link_hyper_image, &game.link_keep_playing_image, &game.link_trending_image,
                                 &game.link_explore_more_image, &game.link_wide_format_image})
            RequestImage(*link);
    }
}

void AssetsLoaderSystem::DownloadHyperGameImage() {
    auto status = LastStatus();
    if (!status || !status->game_ranks || status->game_ranks->empty()) return;
    auto games = Games();
    if (!games) return;
    for (const auto& rank : *status->game_ranks) {
        if (rank.state != GameRankState::Hyper) continue;
        for (const auto& game : games->gameApps) {
            if (game.bundle_id != rank.bundle_id) continue;
            RequestImage(game.link_hyper_image);
            // The first game with the bundle id wins and later duplicates are ignored. A hyper
            // rank that matches no game requests nothing.
            break;
        }
    }
}

void AssetsLoaderSystem::DownloadPayoutsImages() {
    auto status = LastStatus();
    if (!status || !status->payout_options) return;
    for (const auto& option : *status->payout_options) {
        RequestImage(option.large_image_url);
        RequestImage(option.small_image_url);
        RequestImage(option.small_square_image_url);
    }
}

engine::Routine AssetsLoaderSystem::DownloadReviewImages(std::shared_ptr<const std::vector<ReviewData>> reviews) {
    if (!reviews || reviews->empty()) co_return;
    const std::string count = std::to_string(reviews->size());
    TrelvikLogger::Log([count] { return "[AssetsLoaderSystem] Downloading " + count + " avatar review textures..."; });
    auto entries = std::make_shared<std::vector<std::shared_ptr<TexturesLoader::TextureData>>>();
    auto* config = TR_RemoteConfigSystem::Instance();
    const std::string cloud = config ? config->image_cloud_url.value : std::string();
    if (auto* loader = TexturesLoader::Instance()) {
        for (const auto& review : *reviews) {
            // The two parts are joined without a separator, so any slash between them has to come
            // from one of the parts.
            const std::string link = cloud + LocalizationSystem::Localize(review.profilePictureUrlLocalizedKey);
            entries->push_back(loader->GetTexture(link, kReviewAvatarsFolder));
        }
    }
    // An entry that stopped loading without a texture keeps this false, so one failed avatar makes
    // the wait last the full time. An empty list, as when there is no loader, counts as loaded at
    // once.
    auto allLoaded = [entries] {
        for (const auto& entry : *entries)
            if (entry->IsLoading() || !entry->Texture()) return false;
        return true;
    };
    auto timedOut = [] { TrelvikLogger::Log([] { return std::string("Timed out, continuing."); }); };
    co_await WaitUntilOrTimeout(allLoaded, kReviewImagesTimeoutSeconds, timedOut);
    TrelvikLogger::Log([count] { return "[AssetsLoaderSystem] All " + count + " review textures loaded"; });
}

}  // namespace trelvik
