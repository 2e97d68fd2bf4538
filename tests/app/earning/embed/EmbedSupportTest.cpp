/*
 * Runs embedded games through a simulated engine world, stepped by frames or by seconds, so that
 * loads, unloads and delayed popups finish at points the tests choose. A launch goes through a
 * transition that destroys kept objects it does not share and loads the game's scene; the return
 * button raises the closed event and leads back to the home scene. The current app, the current
 * scene handle and the text settings are static state, so the tests put them back themselves. The
 * popup's placement is checked as plain arithmetic without a world, and the tutorial on a small
 * world of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/logging/LogUtils.h"
#include "app/earning/embed/EmbedSupportSceneHandler.h"
#include "app/earning/embed/EmbedSupportSettings.h"
#include "app/earning/embed/EmbedSupportTransitionController.h"
#include "app/earning/embed/ReturnToTrelvikButton.h"
#include "app/earning/embed/TextMeshProSettingsSetter.h"
#include "app/earning/embed/TrelvikEmbeddedTutorialHandler.h"
#include "app/earning/embed/TrelvikEmbeddedTutorialPopup.h"
#include "engine/ui/Canvas.h"
#include "app/scenes/AppDevTools.h"
#include "engine/scene/AddressableSceneLoader.h"
#include "engine/ui/Button.h"

namespace trelvik {
namespace {

// Stands for the app's own scenes: one scene with a marker object.
void LoadHome(engine::World& world) { world.LoadScene("home", engine::LoadSceneMode::Single); }

// Each test starts in the home scene with four objects that survive scene loads. The transition is
// expected to spare System_Storage and Dispatcher and to destroy A and B.
class EmbedSupportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both statics outlive a test, so they are reset before the scenes are registered as well
        // as in TearDown.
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
            // A is inactive and B active, so the pair shows that being inactive does not spare a
            // kept object.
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
    // Declared after closedApps and so destroyed before it: the callback holds `this` and must not
    // be able to push into a vector that is already gone.
    engine::ScopedSubscription closed;
};

TEST_F(EmbedSupportTest, AGameIsLeftThroughTheTransitionWhichKeepsOnlyTheSharedObjects) {
    std::vector<std::string> debugLines;
    auto logs = LogUtils::OnLog().SubscribeScoped([&debugLines](const LogData& record) {
        // With position 0, rfind can match at the start of the message and nowhere else, which
        // makes this a prefix test; other log lines are ignored.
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
    // Comparing whole vectors also fixes the order and the count: one line for A, then one for B,
    // and none for the two shared objects.
    EXPECT_EQ(debugLines, (std::vector<std::string>{"EmbedTransition: destroying A", "EmbedTransition: destroying B"}));
    ASSERT_TRUE(EmbedSupportSceneHandler::CurrentSceneHandle);
    // A copy, because the static can change on the way back while the last check still needs the
    // handle of this load.
    const engine::SceneHandle game = *EmbedSupportSceneHandler::CurrentSceneHandle;
    EXPECT_EQ(game.name, "Plimsa");
    EXPECT_TRUE(engine::AddressableSceneLoader::IsValid(world, game));

    world.FindObject("ReturnToTrelvikButton")->GetComponent<engine::Button>()->Invoke();
    // No frame has run since the press, so the closed event and the change of CurrentApp must both
    // happen inside Invoke. The scene change is given the frames that follow.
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
    // Copied as an optional, so the later comparison covers both that a handle is still there and
    // that it is the same one.
    const auto previous = EmbedSupportSceneHandler::CurrentSceneHandle;
    ASSERT_TRUE(previous);
    EmbedSupportSceneHandler::LoadScene(world, "NoSuchScene");
    world.RunFrame();
    // One frame is enough for the first attempt to fail but not for the retry to give up, so the
    // Plimsa handle must still be in place here.
    EXPECT_EQ(EmbedSupportSceneHandler::CurrentSceneHandle, previous) << "after the first failure";
    world.RunFrames(4);
    EXPECT_TRUE(Has("HomeMarker")) << "after the retry the app's own scenes load";

    // A game without scenes in this build: the transition fails twice, then the app comes back.
    EmbeddedGameLauncher::Launch(world, EmbeddedApp::Ravelin);
    world.RunFrames(12);
    EXPECT_TRUE(Has("HomeMarker"));
    EXPECT_EQ(EmbedSupportNotifier::CurrentApp, EmbeddedApp::Trelvik);
    // None has no scenes of its own and counts as the app.
    EXPECT_EQ(EmbedSupportSettings::FirstSceneOf(EmbeddedApp::None), "Trelvik");
}

// A handle stands for one load, not for a scene name. The scene "one" is loaded, unloaded and
// loaded again, and the first handle must stay invalid although its name is loaded once more.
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
    // Exactly one entry: the callback runs once even on failure, with an empty optional in place
    // of a handle.
    EXPECT_EQ(results, (std::vector<bool>{false}));
    ASSERT_TRUE(one);
    EXPECT_TRUE(engine::AddressableSceneLoader::IsValid(world, *one));
    engine::AddressableSceneLoader::UnloadSceneAsync(world, *one);
    EXPECT_FALSE(world.IsSceneLoaded("one"));
    EXPECT_FALSE(engine::AddressableSceneLoader::IsValid(world, *one));
    std::optional<engine::SceneHandle> again;
    engine::AddressableSceneLoader::LoadSceneAsync(world, "one", engine::LoadSceneMode::Additive,
                                                   [&](std::optional<engine::SceneHandle> h) { again = h; });
    world.RunFrames(2);
    ASSERT_TRUE(again);
    engine::AddressableSceneLoader::UnloadSceneAsync(world, *one);
    EXPECT_TRUE(world.IsSceneLoaded("one")) << "an old handle does not unload a newer load";
    EXPECT_TRUE(engine::AddressableSceneLoader::IsValid(world, *again));
}

// Place works in coordinates relative to the overlay's centre, so ButtonData first takes the
// origin off the button's screen corners.
TEST(TrelvikEmbeddedTutorialPopup, ThePopupSitsAcrossTheButtonsHalfClampedToTheOverlayAndTheArrowPointsAtIt) {
    using Popup = TrelvikEmbeddedTutorialPopup;
    const engine::Vector2 origin{540, 960};  // the centre of a 1080x1920 overlay
    struct Case {
        engine::Corners corners;
        bool inTopHalf;
        engine::Vector2 popup;
        engine::Vector2 arrow;
        float rotation;
        float bob;
    };
    // First row: the button's centre (1000, 1700) becomes (460, 740) and its lower edge 690. The
    // popup's x is held to 540 - 300 - 40 = 200, and its y is 690 - 20 - 150 = 520. The arrow
    // keeps the button's x, 460, with y 690 - 5 - 20 = 665. The second row mirrors this for a
    // button in the lower half: the popup goes above it, the arrow turns by 180 and the bob
    // changes sign.
    const std::vector<Case> cases = {
        {{{{950, 1650}, {950, 1750}, {1050, 1750}, {1050, 1650}}}, true, {200, 520}, {460, 665}, 0, 15},
        {{{{50, 150}, {50, 250}, {150, 250}, {150, 150}}}, false, {-200, -540}, {-440, -685}, 180, -15},
    };
    for (const auto& c : cases) {
        const auto data = Popup::ButtonData(c.corners, 1920, origin, origin);
        EXPECT_EQ(data.inTopHalf, c.inTopHalf);
        const auto layout = Popup::Place(data, {1080, 1920}, {600, 300}, {0.5f, 0.5f}, {60, 40}, {0.5f, 0.5f}, 20, 5,
                                         40, 15);
        EXPECT_FLOAT_EQ(layout.popup.x, c.popup.x);
        EXPECT_FLOAT_EQ(layout.popup.y, c.popup.y);
        EXPECT_FLOAT_EQ(layout.arrow.x, c.arrow.x);
        EXPECT_FLOAT_EQ(layout.arrow.y, c.arrow.y);
        EXPECT_FLOAT_EQ(layout.arrowRotation, c.rotation);
        EXPECT_FLOAT_EQ(layout.bobDistance, c.bob);
    }
    // A popup wider than the overlay: the bounds cross (90 > -90) and the lower one wins.
    ButtonScreenData wide;
    // The two inputs show the order of the comparisons. 0 is below the lower bound 90 and becomes
    // 90 at once; 750 passes that bound, then exceeds the upper one and becomes -90.
    for (float x : {750.f, 0.f}) {
        wide.centerLocalRoot.x = x;
        EXPECT_FLOAT_EQ(Popup::Place(wide, {500, 1920}, {600, 300}, {0.5f, 0.5f}, {60, 40}, {0.5f, 0.5f}, 20, 5, 40, 15)
                            .popup.x,
                        x == 750.f ? -90.f : 90.f);
    }
}

// The tutorial on a world of its own, with a return button on a canvas of layer 2.
class EmbeddedTutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Replaces the handler's popup factory, so that the test can count popups and see the
        // sorting layer the handler asked for.
        handler._popupTemplate = [this](engine::World& w, int layer) {
            ++popupsMade;
            engine::Node* canvas = w.CreateObject("TutorialPopup");
            canvas->AddComponent<engine::Canvas>().sortingLayer = layer;
            auto& popup = canvas->AddComponent<TrelvikEmbeddedTutorialPopup>();
            // Kept as a Ref, which tests false once the popup is destroyed; a raw pointer could
            // not show that.
            popups.push_back(engine::RefTo(&popup));
            return &popup;
        };
        // The button gets its handler inside the Build call, so the component already has it when
        // it wakes and registers.
        world.Build([&] {
            engine::Node* canvas = world.CreateObject("Game");
            canvas->AddComponent<engine::Canvas>().sortingLayer = 2;
            buttonNode = canvas->CreateChild("Return");
            buttonNode->AddComponent<engine::Button>();
            buttonNode->AddComponent<ReturnToTrelvikButton>()._trelvikEmbeddedTutorialHandler = &handler;
        });
    }

    // The handler outlives the world, whose buttons unregister from it as they go.
    TrelvikEmbeddedTutorialHandler handler;
    engine::World world;
    engine::Node* buttonNode = nullptr;
    int popupsMade = 0;
    std::vector<engine::Ref<TrelvikEmbeddedTutorialPopup>> popups;
};

TEST_F(EmbeddedTutorialTest, ShownOnceHalfASecondAfterAButtonAppearsWithTheButtonAboveIt) {
    world.RunFor(0.4);
    EXPECT_EQ(popupsMade, 0);
    world.RunFor(0.2);
    ASSERT_EQ(popupsMade, 1);
    // Already true while the popup is open: the showing is recorded without waiting for the popup
    // to be closed.
    EXPECT_TRUE(handler.TutorialDisplayed(world));
    EXPECT_EQ(popups[0]->Object().GetComponent<engine::Canvas>()->sortingLayer, 2) << "the top layer";
    auto* added = handler.ButtonAddedCanvas();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(&added->Object(), buttonNode);
    // The button's own canvas has the popup's layer, 2, so its order of 10001 is what lifts it
    // above the popup.
    EXPECT_TRUE(added->overrideSorting);
    EXPECT_EQ(added->sortingOrder, 10001);
    EXPECT_EQ(added->sortingLayer, 2);

    // A second button while the popup shows makes no second popup.
    world.Build([&] {
        engine::Node* second = world.FindObject("Game")->CreateChild("Second");
        second->AddComponent<engine::Button>();
        second->AddComponent<ReturnToTrelvikButton>()._trelvikEmbeddedTutorialHandler = &handler;
    });
    // Longer than the half-second delay, so a popup caused by the second button would have been
    // counted by now.
    world.RunFor(0.6);
    EXPECT_EQ(popupsMade, 1);

    popups[0]->Close();
    world.RunFrame();
    EXPECT_FALSE(popups[0]);
    // Closing must also take the added canvas off the button, or the button would keep its raised
    // sorting after the tutorial.
    EXPECT_EQ(handler.ButtonAddedCanvas(), nullptr);
    EXPECT_EQ(buttonNode->GetComponent<engine::Canvas>(), nullptr);

    // Starts the check again with buttons still registered, so the stored flag is what holds the
    // popup back.
    handler.OnSystemsInitialized(world);
    world.RunFor(0.6);
    EXPECT_EQ(popupsMade, 1) << "once per install";
}

TEST_F(EmbeddedTutorialTest, NoButtonOrAnEarlierShowingMeansNoPopup) {
    world.Prefs().SetString(TrelvikEmbeddedTutorialHandler::kDisplayedKey, "True");
    world.RunFor(0.6);
    EXPECT_EQ(popupsMade, 0);
    world.Prefs().SetString(TrelvikEmbeddedTutorialHandler::kDisplayedKey, "False");
    // With the flag back to False, the missing button is the one reason left for no popup.
    buttonNode->SetActive(false);
    handler.OnSystemsInitialized(world);
    world.RunFor(0.6);
    EXPECT_EQ(popupsMade, 0) << "the button unregistered when its screen went";
}

TEST_F(EmbeddedTutorialTest, ThePopupGoesAwayWithItsButton) {
    world.RunFor(0.6);
    ASSERT_EQ(popupsMade, 1);
    // The button is destroyed while its popup is open. The handler has to close the popup and drop
    // its pointer to the canvas that went with the button.
    world.Destroy(buttonNode);
    world.RunFrames(3);
    EXPECT_FALSE(popups[0]);
    EXPECT_EQ(handler.ButtonAddedCanvas(), nullptr);
}

}  // namespace
}  // namespace trelvik

namespace trelvik {
namespace {

// The settings hold plain pointers to assets, and the setter compares addresses to tell whether a
// default is still its own.
TEST(TextMeshProSettingsSetter, SetsTheDefaultsAndResetsOnlyWhatItStillHolds) {
    const TextRendererAsset font{"GameFont"}, sprites{"GameSprites"}, other{"OtherFont"};
    auto& settings = TMPSettings::Load();
    engine::World world;
    engine::Node* node = nullptr;
    // Both assets are assigned before the setter wakes, since waking is when it copies them into
    // the settings.
    world.Build([&] {
        node = world.CreateObject("Setter");
        auto& setter = node->AddComponent<TextMeshProSettingsSetter>();
        setter._defaultFont = &font;
        setter._defaultSpriteAsset = &sprites;
    });
    EXPECT_EQ(settings.m_defaultFontAsset, &font);
    EXPECT_EQ(settings.m_defaultSpriteAsset, &sprites);
    settings.m_defaultFontAsset = &other;  // another scene's setter took the font over
    world.DestroyImmediate(node);
    EXPECT_EQ(settings.m_defaultFontAsset, &other);
    EXPECT_EQ(settings.m_defaultSpriteAsset, nullptr);
    // The settings are shared and outlive this test, while `other` is a local; without the reset
    // they would keep a pointer to a destroyed asset.
    settings = {};
}

}  // namespace
}  // namespace trelvik
