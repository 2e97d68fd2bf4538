/*
 * Runs the banners system over a served remote-config value and the world's virtual clock, and
 * checks which banner title the view shows at chosen moments. SetUp() lines the server time up
 * with a whole second and keeps it in now, from which the banner times are counted. The timed
 * tests first script the image replies and then call Start(), which serves the settings, builds
 * the systems and waits until the banners are initialized. After that RunFor() moves the time and
 * Shown() reads the outcome. The last two tests need no running system: they call its static
 * functions for deleting old images and for choosing texts by language.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/attribution/TR_AppsFlyerSystem.h"
#include "app/core/files/LocalFiles.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/utils/TimeUtility.h"
#include "app/ui/banners/BannersSystem.h"
#include "app/ui/banners/EventBanner.h"
#include "kits/KitRegistry.h"
#include "kits/remoteconfig/RemoteConfigKitAccess.h"
#include "kits/remoteconfig/SimulatedRemoteConfigKit.h"
#include "tests/app/core/assets/TexturesTestSupport.h"

namespace trelvik {
namespace {

using engine::HttpMethod;
using testing::PngBytes;

// The title doubles as the id and as the English home title, so a test can compare Shown() with
// the name it gave here. start and end are whole-second timestamps on the same scale as now.
nlohmann::json Banner(const std::string& title, std::int64_t start, std::int64_t end, const std::string& image) {
    return {{"id", title},
            {"start_timestamp", start},
            {"end_timestamp", end},
            {"image", image},
            {"texts", {{"English", {{"home_title", title}, {"home_body", title + " body"}}}}}};
}

// The banners system over a served "banner_settings", with the banner view
// and the image downloads of the textures fixture.
class BannersSystemTest : public testing::TexturesFixture {
protected:
    void SetUp() override {
        TexturesFixture::SetUp();
        kit = std::make_shared<kits::SimulatedRemoteConfigKit>();
        kits::InstallRemoteConfig(kit);
        // The server time follows the world's virtual clock.
        TimeUtility::SetDeviceUtcNowSource([clock = &world->GetClock()] { return clock->UtcNow(); });
        // Start on a whole second, so the timings below hold to a frame.
        now = DateTimeExtensions::ToTimestamp(TimeUtility::GetServerTime()) + 1;
        // The second read above may be partly gone, so now is the next one. It is less than a
        // second away, which keeps the wait inside its limit of 2.
        world->RunUntil([&] { return DateTimeExtensions::ToTimestamp(TimeUtility::GetServerTime()) >= now; }, 2);
    }
    void TearDown() override {
        TexturesFixture::TearDown();
        // The source holds a pointer to this world's clock and is set for the whole process, so it
        // must not stay behind for the next test. The installed kit is cleared for the same
        // reason.
        TimeUtility::SetDeviceUtcNowSource({});
        kits::InstallRemoteConfig(nullptr);
        kits::Registry::Reset();
    }

    // The order matters: the settings are served before the remote config initializes, and the
    // config initializes before the banners routine starts. A failed ASSERT_TRUE returns from
    // Start() only, not from the test that called it.
    void Start(const nlohmann::json& banners) {
        kit->SetServedValue("banner_settings", nlohmann::json{{"enabled", true}, {"banners", banners}}.dump());
        world->Build([&] {
            world->CreateObject("TR_AnalyticsSystem")->AddComponent<TR_AnalyticsSystem>();
            world->CreateObject("TR_AppsFlyerSystem")->AddComponent<TR_AppsFlyerSystem>();
            config = &world->CreateObject("TR_RemoteConfigSystem")->AddComponent<TR_RemoteConfigSystem>();
            engine::Node* node = world->CreateObject("EventBanner");
            title = &node->CreateChild("Title")->AddComponent<engine::Text>();
            view = &node->AddComponent<EventBanner>();
            // The label is wired within the build callback, so the view has it before the banners
            // system starts to use the view.
            view->_titleLabel = engine::RefTo(title);
            system = &world->CreateObject("BannersSystem")->AddComponent<BannersSystem>();
        });
        config->Initialize();
        system->StartRoutine(system->Initialize());
        ASSERT_TRUE(world->RunUntil([&] { return system->IsInitialized(); }, 5));
    }

    // The active flag is looked at first because the label may still hold the text of a banner
    // that has since been hidden.
    std::string Shown() const { return view->Object().ActiveSelf() ? title->text : std::string("(hidden)"); }

    std::shared_ptr<kits::SimulatedRemoteConfigKit> kit;
    // The whole second at which the test's timeline begins; the banner windows are offsets from
    // it.
    std::int64_t now = 0;
    TR_RemoteConfigSystem* config = nullptr;
    EventBanner* view = nullptr;
    engine::Text* title = nullptr;
    BannersSystem* system = nullptr;
};

constexpr const char* kFirst = "https://cdn.test/banners/first.png";
constexpr const char* kSecond = "https://cdn.test/banners/second.png";

TEST_F(BannersSystemTest, TheFirstActiveBannerInListOrderShowsAndTheNextTakesOverASecondAfterItsEnd) {
    http->On(HttpMethod::Get, kFirst).Reply(Image(PngBytes(40, 20)));
    http->On(HttpMethod::Get, kSecond).Reply(Image(PngBytes(40, 20)));
    // The windows of "first" and "second" both contain now, so the list order decides between
    // them. "past" ended 50 seconds earlier and can never be chosen.
    Start(nlohmann::json::array({Banner("first", now - 10, now + 5, kFirst), Banner("second", now - 5, now + 100, kSecond),
                                 Banner("past", now - 100, now - 50, kFirst)}));
    world->RunFor(1);
    EXPECT_EQ(Shown(), "first");
    EXPECT_TRUE(system->BannerIsVisible());
    world->RunFor(4.5);  // now + 5.5: the first still runs until its end's next second
    EXPECT_EQ(Shown(), "first");
    world->RunFor(1);  // now + 6.5
    EXPECT_EQ(Shown(), "second");
    // This reaches about now + 106.5, beyond the end of "second" at now + 100.
    world->RunFor(100);
    EXPECT_EQ(Shown(), "(hidden)") << "only past banners are left";
    EXPECT_FALSE(system->HasAnyValidBanners());
}

TEST_F(BannersSystemTest, AFutureBannerShowsAtItsStart) {
    http->On(HttpMethod::Get, kFirst).Reply(Image(PngBytes(40, 20)));
    Start(nlohmann::json::array({Banner("later", now + 30, now + 60, kFirst)}));
    // One second before the start at now + 30. The two seconds that follow lead to now + 31,
    // inside the window.
    world->RunFor(29);
    EXPECT_EQ(Shown(), "(hidden)");
    world->RunFor(2);
    EXPECT_EQ(Shown(), "later");
}

TEST_F(BannersSystemTest, ABannerThatEndsBeforeItsPictureArrivesIsNeverShown) {
    // The reply takes 10 seconds but the banner ends at now + 3, so its picture comes about 7
    // seconds too late.
    http->On(HttpMethod::Get, kFirst).Reply(Image(PngBytes(40, 20))).AfterSeconds(10);
    Start(nlohmann::json::array({Banner("short", now - 1, now + 3, kFirst)}));
    world->RunFor(15);
    // Without this check a failed download would also leave the view hidden, and the test would
    // pass for the wrong reason.
    EXPECT_NE(loader->GetTexture(kFirst, BannersSystem::IMAGES_FOLDER_NAME)->Texture(), nullptr) << "it arrived";
    EXPECT_EQ(Shown(), "(hidden)");
}

TEST_F(BannersSystemTest, UnusedImagesAreDeletedOnceAWeekOldWhileTheRunningBannersImageStays) {
    // Starts from an empty folder, because the final check compares the complete list of file
    // names.
    LocalFiles::RecreateDir(BannersSystem::IMAGES_FOLDER_NAME);
    const auto deviceNow = TimeUtility::DeviceUtcNow();
    // Saves a small file and then moves its modification time back by age. The save has to come
    // first, since writing the file sets that time to the present. The content is irrelevant
    // because only names and ages count here.
    const auto write = [&](const std::string& name, std::chrono::hours age) {
        const std::string path = std::string(BannersSystem::IMAGES_FOLDER_NAME) + "/" + name;
        ASSERT_TRUE(LocalFiles::TrySave(path, {1, 2, 3}));
        const auto when = std::chrono::file_clock::from_sys(deviceNow - age);
        std::filesystem::last_write_time(LocalFiles::FullPath(path), when);
    };
    // The stored name is derived from the link by the loader's own function, so the cleanup can
    // match the file to the banner's image.
    const std::string inUse = TexturesLoader::LinkAsFilename(kFirst);
    // Thirty days is far beyond the limit, so only being in use can keep this file.
    write(inUse, std::chrono::hours(24 * 30));
    write("six_days.png", std::chrono::hours(24 * 6));
    // Exactly on the limit: an age of seven days already counts as old enough to delete. The same
    // deviceNow is used for writing and for the cleanup, so no time slips in between.
    write("seven_days.png", std::chrono::hours(24 * 7));
    std::vector<BannerItem> banners(1);
    banners[0].image = kFirst;
    BannersSystem::RemoveUnusedImages(banners, deviceNow);
    EXPECT_EQ(LocalFiles::GetFileNames(BannersSystem::IMAGES_FOLDER_NAME),
              (std::vector<std::string>{inUse, "six_days.png"}));
}

// TextsFor() returns a pointer so that it can answer null. With only English present, "German"
// gives "Hello"; once German is added it gives "Hallo"; with no texts at all even the English
// fallback finds nothing.
TEST(BannersTexts, TheCurrentLanguageElseEnglishElseNothing) {
    BannerItem banner;
    banner.texts["English"].home_title = "Hello";
    EXPECT_EQ(BannersSystem::TextsFor(banner, "German")->home_title, "Hello");
    banner.texts["German"].home_title = "Hallo";
    EXPECT_EQ(BannersSystem::TextsFor(banner, "German")->home_title, "Hallo");
    banner.texts.clear();
    EXPECT_EQ(BannersSystem::TextsFor(banner, "English"), nullptr);
}

}  // namespace
}  // namespace trelvik
