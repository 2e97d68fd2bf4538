/*
 * Checks that a consent change makes ReinitSystem rebuild the loading scene and then the main
 * scene. Scene builders registered by the fixture record a scene name and frame number, so tests
 * count builds: two per reload. ReinitSystem reacts only after Initialize, waits while the loading
 * query says true, and reloads from the frame loop rather than inside the event.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/core/lifecycle/Dispatcher.h"
#include "app/startup/ReinitSystem.h"
#include "app/scenes/AppScenes.h"
#include "app/trust/ConsentManagementSystem.h"
#include "engine/scene/World.h"

namespace trelvik {
namespace {

// Scenes of their own: the loading scene holds a consent system and the
// re-initialisation system; each build is noted with its frame.
class ReinitSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.RegisterScene(kLoadingScene, [this](engine::World& w) {
            builds.push_back({kLoadingScene, w.FrameCount()});
            w.CreateObject("ConsentManagementSystem")->AddComponent<ConsentManagementSystem>();
            w.CreateObject("ReinitSystem")->AddComponent<ReinitSystem>();
        });
        world.RegisterScene(kMainScene, [this](engine::World& w) {
            builds.push_back({kMainScene, w.FrameCount()});
        });
        LoadAppScenes(world);
        // The first load ran the builders too; clearing leaves only builds caused by reloads. The
        // query below can be set only now, because loading the scenes creates the ReinitSystem.
        builds.clear();
        ReinitSystem::Instance()->SetIsLoadingQuery([this] { return loading; });
    }

    struct Build {
        std::string scene;
        std::uint64_t frame;
        bool operator==(const Build&) const = default;
    };

    void ChangeConsent() { ConsentManagementSystem::Instance()->OnConsentChanged.Raise(); }

    engine::World world;
    std::vector<Build> builds;
    bool loading = false;
};

TEST_F(ReinitSystemTest, AConsentChangeReloadsLoadingThenMainInOneFrameOnceNothingIsLoading) {
    ReinitSystem::Instance()->Initialize();
    loading = true;
    ChangeConsent();
    // The request must survive these ten held frames, since the event is not raised again once
    // loading ends.
    world.RunFrames(10);
    EXPECT_TRUE(builds.empty()) << "a data refresh on its way holds the reload";

    loading = false;
    world.RunFrames(2);
    ASSERT_EQ(builds.size(), 2u);
    EXPECT_EQ(builds[0].scene, kLoadingScene);
    EXPECT_EQ(builds[1].scene, kMainScene);
    // Equal frame numbers mean that no frame ran with only the loading scene rebuilt.
    EXPECT_EQ(builds[0].frame, builds[1].frame);
    EXPECT_TRUE(world.IsSceneLoaded(kLoadingScene));
    EXPECT_TRUE(world.IsSceneLoaded(kMainScene));
}

TEST_F(ReinitSystemTest, InitializingTwiceLeavesOneSubscription) {
    auto* reinit = ReinitSystem::Instance();
    reinit->Initialize();
    reinit->Initialize();
    // A second subscription would start a second reload and give four builds instead of two.
    EXPECT_EQ(ConsentManagementSystem::Instance()->OnConsentChanged.ListenerCount(), 1u);
    ChangeConsent();
    world.RunFrames(3);
    EXPECT_EQ(builds.size(), 2u) << "one reload";
    EXPECT_EQ(ReinitSystem::Instance(), reinit) << "the first one is kept across the reload";
}

TEST_F(ReinitSystemTest, TwoConsentChangesInARowStartOneReloadEach) {
    ReinitSystem::Instance()->Initialize();
    ChangeConsent();
    ChangeConsent();
    world.RunFrames(3);
    // Two changes give two reloads of two scenes each; they are not merged into one.
    EXPECT_EQ(builds.size(), 4u);
}

TEST_F(ReinitSystemTest, AfterAReloadOnlyTheNextRunsInitializeListensAgain) {
    ReinitSystem::Instance()->Initialize();
    ChangeConsent();
    world.RunFrames(3);
    // The reload also ends the subscription, so the test has to call Initialize again before a
    // change counts.
    ASSERT_EQ(builds.size(), 2u);

    // The new run decides consent during its own start-up: no further reload.
    ChangeConsent();
    world.RunFrames(3);
    EXPECT_EQ(builds.size(), 2u);

    // Its start-up ends by calling Initialize; from then on a change reloads.
    ReinitSystem::Instance()->Initialize();
    ChangeConsent();
    world.RunFrames(3);
    EXPECT_EQ(builds.size(), 4u);
}

TEST_F(ReinitSystemTest, AChangeReportedOutsideAFrameReloadsAtTheEndOfTheNextFrame) {
    ReinitSystem::Instance()->Initialize();
    auto* consent = ConsentManagementSystem::Instance();
    ChangeConsent();
    // The event belongs to the consent system in the loading scene, so reloading inside Raise
    // could replace the object that is still raising it.
    EXPECT_TRUE(builds.empty()) << "never under the caller that reported the change";
    EXPECT_EQ(ConsentManagementSystem::Instance(), consent);
    world.RunFrame();
    EXPECT_EQ(builds.size(), 2u);
}

}  // namespace
}  // namespace trelvik
