/*
 * Checks which image URLs the assets loader asks for and how long its review routine waits for
 * avatars. The fixture puts a remote config and the loader under test into a simulated world,
 * where HTTP requests are recorded and answered by rules. Tests fill in the catalogue, the status
 * or the review keys, start a download and advance frames, since requests go out as the world
 * runs. The request list then shows the order, the skipped links and the shared ones. The review
 * tests also watch a flag that is set when the routine ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/assets/AssetsLoaderSystem.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "tests/app/core/assets/TexturesTestSupport.h"

namespace trelvik {
namespace {

using engine::HttpMethod;
using testing::PngBytes;

// The prefix is joined as it is, so it must end with a slash. The notification image has a link as
// well, yet no expected list below contains icon.png: DownloadGamesImages leaves it out.
GameItemData Game(const std::string& bundle, const std::string& prefix) {
    GameItemData game;
    game.bundle_id = bundle;
    game.link_hyper_image = prefix + "hyper.png";
    game.link_keep_playing_image = prefix + "keep_playing.png";
    game.link_trending_image = prefix + "trending.png";
    game.link_explore_more_image = prefix + "explore_more.png";
    game.link_wide_format_image = prefix + "wide.png";
    game.link_notification_image = prefix + "icon.png";
    return game;
}

// Sets the state but no rank number, as the choice of hyper games rests on the state.
GameRank Rank(const std::string& bundle, GameRankState state) {
    GameRank rank;
    rank.bundle_id = bundle;
    rank.state = state;
    return rank;
}

class AssetsLoaderSystemTest : public testing::TexturesFixture {
protected:
    void SetUp() override {
        // The base comes first because it makes the world and the http object used below.
        TexturesFixture::SetUp();
        config = &world->CreateObject("TR_RemoteConfigSystem")->AddComponent<TR_RemoteConfigSystem>();
        assets = &world->CreateObject("AssetsLoaderSystem")->AddComponent<AssetsLoaderSystem>();
        // Reads the member at the time of the call, so a test can change status between two
        // downloads without setting the source again.
        AssetsLoaderSystem::Sources().lastStatus = [this] { return status; };
        // The answers are due after a billion seconds, so these downloads stay open for a whole
        // test and keep their slots. That leaves the request list as the thing to check.
        http->OnPrefix(HttpMethod::Get, "https://cdn.test/").Reply(Image(PngBytes(8, 8))).AfterSeconds(1e9);
    }
    void TearDown() override {
        // The lambda holds a pointer to this fixture and the source outlives it, so it is cleared
        // before the fixture goes away.
        AssetsLoaderSystem::Sources().lastStatus = nullptr;
        TexturesFixture::TearDown();
    }

    // The URLs asked for, in order.
    std::vector<std::string> Asked() const {
        std::vector<std::string> urls;
        for (const auto& request : http->Requests()) urls.push_back(request.url);
        return urls;
    }

    TR_RemoteConfigSystem* config = nullptr;
    AssetsLoaderSystem* assets = nullptr;
    std::optional<StatusData> status;
};

TEST_F(AssetsLoaderSystemTest, GamesImagesAreAskedForInOrderSkippingEmptyLinksAndSharedOnesOnce) {
    // No download ends here, so all must be able to run together. With a limit of three, the
    // requests after the third would stay queued and be missing from the list.
    loader->_maxConcurrentDownloads = 100;
    auto first = Game("com.a", "https://cdn.test/a/");
    auto second = Game("com.b", "https://cdn.test/b/");
    second.link_trending_image.clear();
    second.link_wide_format_image = first.link_wide_format_image;  // shared
    config->gaming_apps_data.value = GameAppsData{{first, second}};
    assets->DownloadGamesImages();
    world->RunFrames(2);
    // Five links from the first game and three from the second: its trending link is cleared and
    // its wide link was already asked for through the first game.
    EXPECT_EQ(Asked(), (std::vector<std::string>{
                           "https://cdn.test/a/hyper.png", "https://cdn.test/a/keep_playing.png",
                           "https://cdn.test/a/trending.png", "https://cdn.test/a/explore_more.png",
                           "https://cdn.test/a/wide.png", "https://cdn.test/b/hyper.png",
                           "https://cdn.test/b/keep_playing.png", "https://cdn.test/b/explore_more.png"}));
    // The entry exists already, so the folder "x" given here is ignored and the one chosen by the
    // system comes back.
    EXPECT_EQ(loader->GetTexture("https://cdn.test/a/hyper.png", "x")->FolderName(), "images");

    config->gaming_apps_data.value.reset();
    assets->DownloadGamesImages();  // no catalogue: nothing
}

TEST_F(AssetsLoaderSystemTest, OnlyHyperRankedGamesWithAHyperLinkAreAskedFor) {
    auto hyper = Game("com.a", "https://cdn.test/a/");
    auto fast = Game("com.b", "https://cdn.test/b/");
    auto noLink = Game("com.c", "https://cdn.test/c/");
    noLink.link_hyper_image.clear();
    config->gaming_apps_data.value = GameAppsData{{hyper, fast, noLink}};

    assets->DownloadHyperGameImage();  // no status answer yet
    status = StatusData{};
    assets->DownloadHyperGameImage();  // no ranks
    status->game_ranks = std::vector<GameRank>{};
    assets->DownloadHyperGameImage();  // an empty list
    // One check covers the three calls above, as a request from any of them would have gone out by
    // now.
    world->RunFrames(2);
    EXPECT_TRUE(Asked().empty());

    // One rank for each way to fail beside the one that passes: com.b is Fast, com.c has no hyper
    // link and com.unknown is not in the catalogue.
    status->game_ranks = std::vector<GameRank>{Rank("com.a", GameRankState::Hyper), Rank("com.b", GameRankState::Fast),
                                               Rank("com.c", GameRankState::Hyper),
                                               Rank("com.unknown", GameRankState::Hyper)};
    assets->DownloadHyperGameImage();
    world->RunFrames(2);
    EXPECT_EQ(Asked(), std::vector<std::string>{"https://cdn.test/a/hyper.png"});
}

TEST_F(AssetsLoaderSystemTest, EachPayoutOptionsThreeImagesAreAskedForSkippingEmptyOnes) {
    loader->_maxConcurrentDownloads = 100;
    assets->DownloadPayoutsImages();  // no status answer: nothing
    // The order of the fields matters: large, small and then small square, option by option. The
    // second option has just the small one, so four requests are expected.
    PayoutOptionData full;
    full.large_image_url = "https://cdn.test/p/l.svg";
    full.small_image_url = "https://cdn.test/p/s.jpg";
    full.small_square_image_url = "https://cdn.test/p/sq.png";
    PayoutOptionData partial;
    partial.small_image_url = "https://cdn.test/q/s.jpg";
    status = StatusData{};
    status->payout_options = std::vector<PayoutOptionData>{full, partial};
    assets->DownloadPayoutsImages();
    world->RunFrames(2);
    EXPECT_EQ(Asked(), (std::vector<std::string>{"https://cdn.test/p/l.svg", "https://cdn.test/p/s.jpg",
                                                 "https://cdn.test/p/sq.png", "https://cdn.test/q/s.jpg"}));
}

// Runs the review routine on the loader's object; true once it has ended.
class ReviewImagesTest : public AssetsLoaderSystemTest {
protected:
    // The flag is shared between the caller and the routine, so it stays valid whichever of them
    // is finished first.
    std::shared_ptr<bool> Run(std::shared_ptr<const std::vector<ReviewData>> reviews) {
        auto ended = std::make_shared<bool>(false);
        assets->StartRoutine(Wrap(std::move(reviews), ended));
        return ended;
    }
    // Takes its arguments by value because a coroutine keeps copies of them in its frame.
    // References could dangle once the routine is suspended and Run has returned.
    static engine::Routine Wrap(std::shared_ptr<const std::vector<ReviewData>> reviews, std::shared_ptr<bool> ended) {
        co_await AssetsLoaderSystem::DownloadReviewImages(std::move(reviews));
        *ended = true;
    }
    static std::shared_ptr<const std::vector<ReviewData>> Reviews(std::vector<std::string> keys) {
        auto reviews = std::make_shared<std::vector<ReviewData>>();
        for (auto& key : keys) reviews->push_back(ReviewData{.profilePictureUrlLocalizedKey = std::move(key)});
        return reviews;
    }
};

TEST_F(ReviewImagesTest, NoReviewsEndAtOnceWithoutALine) {
    // No frame is run before the check: StartRoutine carries the routine to its end when there is
    // nothing to wait for. A null list and an empty one are treated alike.
    EXPECT_TRUE(*Run(nullptr));
    EXPECT_TRUE(*Run(Reviews({})));
    for (const auto& line : lines) EXPECT_EQ(line.find("[AssetsLoaderSystem]"), std::string::npos) << line;
}

TEST_F(ReviewImagesTest, CachedAvatarsEndTheWaitTheFrameAfterTheyLoad) {
    config->image_cloud_url.value = "https://cdn.test/reviews/";
    // The cached files are still checked with HEAD. The answer has no Last-Modified, so no refresh
    // follows and the GET count at the end stays 0.
    http->OnPrefix(HttpMethod::Head, "https://cdn.test/").Reply(200);
    for (const char* key : {"avatar_1.png", "avatar_2.png"})
        WriteCache(AssetsLoaderSystem::kReviewAvatarsFolder, std::string("https://cdn.test/reviews/") + key, PngBytes(4, 4));
    auto ended = Run(Reviews({"avatar_1.png", "avatar_2.png"}));
    EXPECT_FALSE(*ended);
    world->RunFrame();  // the cached bytes decode
    world->RunFrame();  // the wait sees them
    EXPECT_TRUE(*ended);
    EXPECT_EQ(Count("[AssetsLoaderSystem] Downloading 2 avatar review textures..."), 1);
    EXPECT_EQ(Count("[AssetsLoaderSystem] All 2 review textures loaded"), 1);
    EXPECT_EQ(Count("Timed out, continuing."), 0);
    EXPECT_EQ(http->CountRequests(HttpMethod::Get, "https://cdn.test/reviews/avatar_1.png"), 0u);
}

TEST_F(ReviewImagesTest, AFailingAvatarEndsTheWaitAfterFiveSecondsWithBothLines) {
    // Without retries the broken avatar is given up early, yet the wait goes on to its limit,
    // because it looks for loaded textures and not for finished downloads.
    loader->_numberOfRetries = 0;
    config->image_cloud_url.value = "https://cdn.test/reviews/";
    http->On(HttpMethod::Get, "https://cdn.test/reviews/ok.png").Reply(Image(PngBytes(4, 4)));
    http->On(HttpMethod::Get, "https://cdn.test/reviews/broken.png").Reply(404);
    auto ended = Run(Reviews({"ok.png", "broken.png"}));
    // The checks lie on both sides of the limit: 4.5 seconds in total here, then 5.5.
    world->RunFor(4.5);
    EXPECT_FALSE(*ended);
    world->RunFor(1.0);
    EXPECT_TRUE(*ended);
    EXPECT_EQ(Count("Timed out, continuing."), 1);
    // The closing line follows a timeout too, and its number is that of the reviews asked for.
    EXPECT_EQ(Count("[AssetsLoaderSystem] All 2 review textures loaded"), 1);
    // Avatars go to a folder of their own, apart from "images", so that they can be released
    // separately.
    EXPECT_EQ(loader->GetTexture("https://cdn.test/reviews/ok.png", "x")->FolderName(), "localized/reviewAvatars");
}

}  // namespace
}  // namespace trelvik
