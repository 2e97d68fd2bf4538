#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/logging/LogUtils.h"
#include "app/earning/embed/EmbedSupportSceneHandler.h"
#include "app/earning/embed/EmbedSupportSettings.h"
#include "app/earning/embed/EmbedSupportTransitionController.h"
#include "app/earning/embed/ReturnToTrelvikButton.h"
#include "app/scenes/AppDevTools.h"
#include "engine/scene/AddressableSceneLoader.h"
#include "engine/ui/Button.h"

namespace trelvik {
namespace {

// Stands for the app's own scenes: one scene with a marker object.
void LoadHome(engine::World& world) { world.LoadScene("home", engine::LoadSceneMode::Single); }

class EmbedSupportTest : public ::testing::Test {
protected:
    void SetUp() override {
        EmbedSupportNotifier::CurrentApp = EmbeddedApp::Trelvik;
        EmbedSupportSceneHandler::CurrentSceneHandle.reset();
        world.RegisterScene("home", [](engine::World& w) { w.CreateObject("HomeMarker"); });
        AppDevTools::RegisterEmbedScenes(world, &LoadHome);
        world.LoadScene("home");
        world.RunFrame();
        // What the app keeps across loads.
        for (const char* name : {"System_Storage", "Dispatcher", "A", "B"}) {
            engine::SceneObject* object = world.CreateObject(name);
            world.DontDestroyOnLoad(object);
            if (std::string(name) == "A") object->SetActive(false);
        }
        closed = EmbedSupportNotifier::OnAppClosed().SubscribeScoped(
            [this](EmbeddedApp app) { closedApps.push_back(app); });
    }
    void TearDown() override {
        EmbedSupportNotifier::CurrentApp = EmbeddedApp::Trelvik;
        EmbedSupportSceneHandler::CurrentSceneHandle.reset();
    }

    bool Has(const char* name) const { return world.FindObject(name, true) != nullptr; }

    engine::World world;
    std::vector<EmbeddedApp> closedApps;
    engine::ScopedSubscription closed;
};

TEST_F(EmbedSupportTest, AGameIsLeftThroughTheTransitionWhichKeepsOnlyTheSharedObjects) {
    std::vector<std::string> debugLines;
    auto logs = LogUtils::OnLog().SubscribeScoped([&debugLines](const LogData& record) {
        if (record.GetMessage().rfind("EmbedTransition: destroying ", 0) == 0) debugLines.push_back(record.GetMessage());
    });
    EmbeddedGameLauncher::Launch(world, EmbeddedApp::Plimsa);
    world.RunFrames(8);
    EXPECT_TRUE(Has("PlimsaScreen"));
    EXPECT_FALSE(Has("HomeMarker"));
    EXPECT_TRUE(Has("System_Storage"));
    EXPECT_TRUE(Has("Dispatcher"));
    EXPECT_FALSE(Has("A"));
    EXPECT_FALSE(Has("B"));
    EXPECT_EQ(debugLines, (std::vector<std::string>{"EmbedTransition: destroying A", "EmbedTransition: destroying B"}));
    ASSERT_TRUE(EmbedSupportSceneHandler::CurrentSceneHandle);
    const engine::SceneHandle game = *EmbedSupportSceneHandler::CurrentSceneHandle;
    EXPECT_EQ(game.name, "Plimsa");
    EXPECT_TRUE(engine::AddressableSceneLoader::IsValid(world, game));

    world.FindObject("ReturnToTrelvikButton")->GetComponent<engine::Button>()->Invoke();
    EXPECT_EQ(closedApps, (std::vector<EmbeddedApp>{EmbeddedApp::Plimsa}));
    EXPECT_EQ(EmbedSupportNotifier::CurrentApp, EmbeddedApp::Trelvik);
    world.RunFrames(8);
    EXPECT_TRUE(Has("HomeMarker")) << "back to the app's own scenes";
    EXPECT_FALSE(Has("PlimsaScreen"));
    EXPECT_FALSE(engine::AddressableSceneLoader::IsValid(world, game));
}

TEST_F(EmbedSupportTest, AFailedLoadKeepsThePreviousHandleAndReturnsToTheApp) {
    EmbedSupportSceneHandler::LoadScene(world, "Plimsa");
    world.RunFrames(2);
    const auto previous = EmbedSupportSceneHandler::CurrentSceneHandle;
    ASSERT_TRUE(previous);
    EmbedSupportSceneHandler::LoadScene(world, "NoSuchScene");
    world.RunFrame();
    EXPECT_EQ(EmbedSupportSceneHandler::CurrentSceneHandle, previous) << "after the first failure";

    // A game without scenes in this build: the transition fails twice, then the app comes back.
    EmbeddedGameLauncher::Launch(world, EmbeddedApp::Ravelin);
    world.RunFrames(12);
    EXPECT_TRUE(Has("HomeMarker"));
    EXPECT_EQ(EmbedSupportNotifier::CurrentApp, EmbeddedApp::Trelvik);
    // None has no scenes of its own and counts as the app.
    EXPECT_EQ(EmbedSupportSettings::FirstSceneOf(EmbeddedApp::None), "Trelvik");
}

TEST(AddressableSceneLoader, AnUnknownNameFailsAndAnInvalidHandleUnloadsNothing) {
    engine::World world;
    world.RegisterScene("one", [](engine::World& w) { w.CreateObject("One"); });
    std::vector<bool> results;
    engine::AddressableSceneLoader::LoadSceneAsync(world, "missing", engine::LoadSceneMode::Single,
                                                   [&](std::optional<engine::SceneHandle> h) { results.push_back(h.has_value()); });
    std::optional<engine::SceneHandle> one;
    engine::AddressableSceneLoader::LoadSceneAsync(world, "one", engine::LoadSceneMode::Additive,
                                                   [&](std::optional<engine::SceneHandle> h) { one = h; });
    world.RunFrames(2);
    EXPECT_EQ(results, (std::vector<bool>{false}));
    ASSERT_TRUE(one);
    EXPECT_TRUE(engine::AddressableSceneLoader::IsValid(world, *one));
    engine::AddressableSceneLoader::UnloadSceneAsync(world, *one);
    EXPECT_FALSE(world.IsSceneLoaded("one"));
    EXPECT_FALSE(engine::AddressableSceneLoader::IsValid(world, *one));
    world.LoadScene("one", engine::LoadSceneMode::Additive);
    engine::AddressableSceneLoader::UnloadSceneAsync(world, *one);
    EXPECT_TRUE(world.IsSceneLoaded("one")) << "an old handle does not unload a newer load";
}

}  // namespace
}  // namespace trelvik
