/*
 * Drives the textures loader over HTTP against a development backend and counts the GETs and HEADs
 * that arrive there. The app's data folder outlives each launch within a test, so a new Launch
 * over it acts as a restart with a filled cache. A launch gathers the loader's log lines, steps
 * frames until a condition holds and saves the preferences when it ends, which lets the next one
 * find what was stored. Request counts are read after the launch has settled, because a cached
 * image can already be shown while its check is still on the way.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/core/assets/TexturesLoader.h"
#include "app/core/files/LocalFiles.h"
#include "app/core/logging/LogUtils.h"
#include "app/core/storage/StorageSystem.h"
#include "app/ui/elements/UI_DownloadedTexture.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/WallClockFrames.h"
#include "tools/devbackend/DevBackend.h"

namespace trelvik {
namespace {

// Measured on the wall clock, since the answers come over a real connection and do not follow the
// world's virtual time. It only bounds a wait that would otherwise never end.
constexpr double kWallLimitSeconds = 20;

// The textures loader of one launch of the app over a data folder, with its
// own libcurl client, against a development backend on loopback.
struct Launch {
    // Storage is initialised before the loader is added. Listening starts last, so lines logged
    // during the set-up are not counted.
    explicit Launch(const std::filesystem::path& dataDir) {
        engine::WorldOptions options;
        options.dataDir = dataDir;
        world = std::make_unique<engine::World>(options);
        storage = &world->CreateObject("StorageSystem")->AddComponent<StorageSystem>();
        storage->Initialize();
        loader = &world->CreateObject("TexturesLoader")->AddComponent<TexturesLoader>();
        // The callback holds this object's address. That stays valid because a Launch can be
        // neither copied nor moved, owing to its unique_ptr and its own destructor.
        listening = LogUtils::OnLog().SubscribeScoped([this](const LogData& record) {
            if (record.channel == "AssetManagement") lines.push_back(record.GetMessage());
        });
    }
    // Listening ends first, so nothing logged while saving reaches the lines. The save needs the
    // world, which is destroyed only after this body. Tests therefore put each launch in a scope
    // of its own when another follows.
    ~Launch() {
        listening.Reset();
        world->Prefs().Save();
    }

    // Frames until the condition holds or the wall-clock limit passes.
    bool RunUntil(const std::function<bool()>& condition) {
        return testing::RunFramesUntilWall(*world, condition, kWallLimitSeconds);
    }
    // Until nothing loads and nothing is on its way.
    bool Settle() {
        // One quiet moment is not enough, since a finished load may start further work in a later
        // frame. The second wait runs two more frames before each look and accepts only if it is
        // still quiet after them.
        return RunUntil([this] { return loader->ActiveDownloads() == 0 && !world->RealWorkOutstanding(); }) &&
               RunUntil([this] {
                   world->RunFrames(2);
                   return loader->ActiveDownloads() == 0 && !world->RealWorkOutstanding();
               });
    }
    // Waits for a texture, so it suits only images that are expected to arrive. A failed download
    // leaves the texture null and would use up the whole time limit; the test of the error page
    // waits on IsLoading() alone for that reason.
    std::shared_ptr<TexturesLoader::TextureData> Load(const std::string& url) {
        auto entry = loader->GetTexture(url, "images");
        EXPECT_TRUE(RunUntil([&] { return !entry->IsLoading() && entry->Texture(); })) << url;
        return entry;
    }
    int Count(const std::string& line) const {
        int count = 0;
        for (const auto& logged : lines) count += logged == line ? 1 : 0;
        return count;
    }

    // Owns the storage and the loader below, which are plain pointers into it. Being declared
    // first, it is destroyed last.
    std::unique_ptr<engine::World> world;
    StorageSystem* storage = nullptr;
    TexturesLoader* loader = nullptr;
    std::vector<std::string> lines;
    engine::ScopedSubscription listening;
};

// Backend and app use separate folders under one temporary folder, which is declared before the
// backend and so outlives it.
class TextureDownloadE2ETest : public ::testing::Test {
protected:
    void SetUp() override {
        devbackend::DevBackendOptions options;
        options.dataDir = folder.Path() / "backend";
        backend = std::make_unique<devbackend::DevBackend>(std::move(options));
        backend->Start();
    }
    void TearDown() override { backend->Stop(); }

    std::string Url(const std::string& path) const { return backend->CdnBase() + path; }
    int Gets(const std::string& path) const { return backend->ImageRequests(path).first; }
    int Heads(const std::string& path) const { return backend->ImageRequests(path).second; }
    std::filesystem::path DataDir() const { return folder.Path() / "app"; }
    // The next GET or HEAD of the image waits that long on the backend.
    void DelayNext(const std::string& path, int milliseconds) {
        // Only the timing changes: the image still arrives once the delay is over.
        backend->FailNext("/cdn/" + path, devbackend::DevFailure::Delayed(std::chrono::milliseconds(milliseconds)), 1);
    }

    testing::TemporaryFolder folder;
    std::unique_ptr<devbackend::DevBackend> backend;
};

// Four launches over one folder. The GETs of the first image go 1, 1, 2, 2: downloaded, checked
// only, downloaded again after the touch, then checked only. The logo is never touched and stays
// at 1.
TEST_F(TextureDownloadE2ETest, EachImageIsDownloadedOncePerUrlAndOncePerChangeOfItsLastModified) {
    const std::string hyper = "games/tile_quest/hyper.png";
    const std::string logo = "payout/paypal_l.svg";
    {
        Launch first(DataDir());
        auto entry = first.loader->GetTexture(Url(hyper), "images");
        // Asked for again while the first request is still loading, the link gives the same entry,
        // not a second download.
        EXPECT_EQ(first.loader->GetTexture(Url(hyper), "images"), entry);
        auto svg = first.Load(Url(logo));
        first.Load(Url(hyper));
        EXPECT_EQ(svg->Texture()->Width(), 512);
        EXPECT_EQ(svg->Texture()->Height(), 256);
        EXPECT_EQ(first.Count("Loaded [" + Url(hyper) + "] from web"), 1);
        first.Settle();
    }
    EXPECT_EQ(Gets(hyper), 1);
    EXPECT_EQ(Gets(logo), 1);
    {
        Launch second(DataDir());
        auto entry = second.Load(Url(hyper));
        second.Load(Url(logo));
        second.Settle();
        EXPECT_EQ(second.Count("Loaded [" + Url(hyper) + "] from cache"), 1);
        EXPECT_EQ(second.Count("Loaded [" + Url(logo) + "] from cache"), 1);
        EXPECT_EQ(entry->Texture()->Width(), 256);
    }
    EXPECT_EQ(Gets(hyper), 1) << "the cached image is only checked";
    EXPECT_EQ(Heads(hyper), 1);
    EXPECT_EQ(Gets(logo), 1);

    std::string error;
    ASSERT_TRUE(backend->PutImage(hyper, "", true, error)) << error;
    {
        Launch third(DataDir());
        auto entry = third.loader->GetTexture(Url(hyper), "images");
        third.loader->GetTexture(Url(logo), "images");
        // Waits for the log line and not for a texture, because the cached image could satisfy
        // that wait before the changed one has come.
        ASSERT_TRUE(third.RunUntil([&] { return third.Count("Loaded [" + Url(hyper) + "] from web") == 1; }));
        third.Settle();
        // The touched image is one pixel wider than the 256 seen in the second launch, which tells
        // new bytes from cached ones.
        EXPECT_EQ(entry->Texture()->Width(), 257) << "the touched bytes";
    }
    EXPECT_EQ(Gets(hyper), 2) << "downloaded again after the change";
    EXPECT_EQ(Gets(logo), 1);
    {
        Launch fourth(DataDir());
        fourth.Load(Url(hyper));
        fourth.Settle();
    }
    EXPECT_EQ(Gets(hyper), 2) << "the new Last-Modified was stored";
}

// Both links end in img/icon.png, so a cache name made from the last two segments would be the
// same for both. The different formats show which image an entry really holds. The second pass
// reads from the cache, where a clash of names would also show.
TEST_F(TextureDownloadE2ETest, TwoUrlsEndingInTheSameTwoSegmentsKeepTheirOwnImages) {
    std::string error;
    ASSERT_TRUE(backend->PutImage("one/img/icon.png", "png", false, error)) << error;
    ASSERT_TRUE(backend->PutImage("two/img/icon.png", "jpeg", false, error)) << error;
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch == 0 ? "downloaded" : "from the cache");
        Launch app(DataDir());
        auto one = app.Load(Url("one/img/icon.png"));
        auto two = app.Load(Url("two/img/icon.png"));
        app.Settle();
        EXPECT_EQ(one->Texture()->Format(), engine::TextureFormat::PNG);
        EXPECT_EQ(two->Texture()->Format(), engine::TextureFormat::JPEG);
        EXPECT_NE(one->Texture()->Name(), two->Texture()->Name());
    }
    EXPECT_EQ(Gets("one/img/icon.png"), 1);
    EXPECT_EQ(Gets("two/img/icon.png"), 1);
}

TEST_F(TextureDownloadE2ETest, AnHtmlErrorPageIsNotCachedAndTheImageComesOnTheNextLaunch) {
    const std::string path = "games/bubble_bay/wide.png";
    // The page comes with status 200, so the status alone looks like success and the content has
    // to give it away.
    backend->FailNext("/cdn/" + path, [] {
        devbackend::DevFailure page = devbackend::DevFailure::Status(200);
        page.html = "<html><body>Bad gateway</body></html>";
        return page;
    }(), 1);
    {
        Launch app(DataDir());
        // The failure is used up by one request. A retry would fetch the real image within the
        // same launch and hide what happens to the page.
        app.loader->_numberOfRetries = 0;
        auto entry = app.loader->GetTexture(Url(path), "images");
        ASSERT_TRUE(app.RunUntil([&] { return !entry->IsLoading(); }));
        app.Settle();
        EXPECT_EQ(entry->Texture(), nullptr);
        EXPECT_FALSE(LocalFiles::FileExists("images/" + TexturesLoader::LinkAsFilename(Url(path))));
    }
    {
        Launch app(DataDir());
        auto entry = app.Load(Url(path));
        app.Settle();
        EXPECT_EQ(app.Count("Loaded [" + Url(path) + "] from web"), 1);
    }
    // One GET for the page and one for the image.
    EXPECT_EQ(Gets(path), 2);
}

TEST_F(TextureDownloadE2ETest, AReleaseDuringADownloadFreesTheSlotForTheNextImage) {
    const std::string slow = "games/word_grove/hyper.png";
    const std::string next = "games/word_grove/wide.png";
    DelayNext(slow, 500);
    Launch app(DataDir());
    // With a single slot the second image cannot start until the slow one gives up its place.
    app.loader->_maxConcurrentDownloads = 1;
    auto released = app.loader->GetTexture(Url(slow), "localized/reviewAvatars");
    auto waiting = app.loader->GetTexture(Url(next), "images");
    app.world->RunFrames(2);
    // The slow image was put in a subfolder of the one released here, so the release has to reach
    // below the named folder. The waiting image lies in another folder and must stay.
    app.loader->ReleaseTexturesFromFolder("localized");
    EXPECT_EQ(app.Count("Released 1 textures from folder [localized]"), 1);
    ASSERT_TRUE(app.RunUntil([&] { return waiting->Texture() != nullptr; }));
    app.Settle();
    // The answer that arrives late must not fill an entry that was released.
    EXPECT_EQ(released->Texture(), nullptr);
    EXPECT_EQ(app.loader->ActiveDownloads(), 0);
    EXPECT_EQ(Gets(slow), 1);
}

TEST_F(TextureDownloadE2ETest, ADownloadedTextureGivenASecondLinkWhileTheFirstDownloadsShowsOnlyTheSecond) {
    Launch app(DataDir());
    engine::Node* node = app.world->CreateObject("Picture");
    auto& image = node->AddComponent<engine::RawImage>();
    auto& element = node->AddComponent<UI_DownloadedTexture>();
    const std::string first = "offerwalls/prodege/wide.png";
    const std::string second = "payout/giftcard_s.jpg";
    // The delay makes the first image arrive after the second link was set, which is when it could
    // overwrite the newer picture.
    DelayNext(first, 400);
    element.SetTexture(Url(first));
    app.world->RunFrames(2);
    element.SetTexture(Url(second));
    // Joins the download already under way, to learn when the first image has come. Without that
    // wait the checks below could run too early to prove anything.
    auto firstEntry = app.loader->GetTexture(Url(first), "images");
    ASSERT_TRUE(app.RunUntil([&] { return firstEntry->Texture() != nullptr; }));
    app.Settle();
    EXPECT_EQ(image.texture, TexturesLoader::LinkAsFilename(Url(second)));
    EXPECT_EQ(image.textureWidth, 320);
}

TEST_F(TextureDownloadE2ETest, AnImageOnItsWayHoldsTheVirtualClockToTheWallSoItArrivesWithinAWait) {
    const std::string path = "games/bubble_bay/hyper.png";
    DelayNext(path, 800);
    Launch app(DataDir());
    auto entry = app.loader->GetTexture(Url(path), "images");
    const auto start = std::chrono::steady_clock::now();
    // Two virtual seconds could pass in far less real time, and the image would then miss them.
    // The world has to slow down to the wall clock while a download is outstanding.
    app.world->RunFor(2.0);
    // The bound lies a little under the 800 ms delay to leave room for timing differences.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(700))
        << "the frames followed the wall while the image was on its way";
    ASSERT_NE(entry->Texture(), nullptr);
    EXPECT_FALSE(entry->IsLoading());
}

}  // namespace
}  // namespace trelvik
