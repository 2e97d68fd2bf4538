/*
 * Tests small layout and input helpers, each in a bare world with one canvas and an event system.
 * They cover freezing scroll views and swallowing taps, publishing a rectangle to a shared
 * reference, reporting keyboard focus, copying a colour, fitting to the safe area and assigning a
 * camera. Most components are added inside a Build call with their fields filled before it
 * returns; others are set up directly and take effect at the next frame. Several tests also
 * destroy the observed object to show that the helper copes with its absence.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/core/logging/LogUtils.h"
#include "app/ui/layout/ClickInterceptor.h"
#include "app/ui/layout/InputKeyboardScrollController.h"
#include "app/ui/layout/RectTransformReferenceSetter.h"
#include "app/ui/layout/SimpleSafeArea.h"
#include "app/ui/layout/UISimpleColorConstraint.h"
#include "app/ui/layout/UI_CanvasCameraSetter.h"
#include "app/ui/layout/UI_SafeAreaTopExpandCanvasScaler.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"

namespace trelvik::testing {
namespace {

using engine::Node;
using engine::Vector2;
using ::testing::ElementsAre;
using ::testing::Pair;

// The screen size is fixed before the canvas exists. The safe area and camera tests calculate with
// these 1000 by 2000 pixels, so changing the size changes their expected values.
class HelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::Of(world).SetSize(1000, 2000);
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        world.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    }
    engine::World world;
    Node* canvas = nullptr;
};

// ---- the click interceptor ----------------------------------------------------------

class ClickInterceptorTest : public HelpersTest {
protected:
    // The starting velocity makes it visible whether a scroll view was stopped or left alone.
    engine::ScrollRect& AddScroll(const std::string& name) {
        Node* node = canvas->CreateChild(name);
        auto& scroll = node->AddComponent<engine::ScrollRect>();
        scroll.velocity = {0, 900};
        return scroll;
    }
};

TEST_F(ClickInterceptorTest, FreezesTheScrollViewsItFoundAndUnfreezesOnlyThoseItSwitchedOff) {
    engine::ScrollRect* on = nullptr;
    engine::ScrollRect* off = nullptr;
    engine::ScrollRect* doomed = nullptr;
    engine::ScrollRect* hidden = nullptr;
    Node* layer = nullptr;
    ClickInterceptor* interceptor = nullptr;
    world.Build([&] {
        on = &AddScroll("On");
        off = &AddScroll("Off");
        // Switched off before the interceptor exists, so Disable must not switch it on.
        off->SetEnabled(false);
        doomed = &AddScroll("Doomed");
        hidden = &AddScroll("OnAnInactiveScreen");
        hidden->Object().SetActive(false);
        layer = canvas->CreateChild("InvisibleLayer");
        layer->AddComponent<engine::Image>().color = engine::Color::Clear();
        // Fully transparent, yet the image still gives the layer something that a tap can hit.
        interceptor = &world.CreateObject("ClickInterceptor")->AddComponent<ClickInterceptor>();
        interceptor->_invisibleLayer = layer->SelfRef();
    });
    EXPECT_FALSE(layer->ActiveSelf()) << "hidden from the start";
    engine::ScrollRect& later = AddScroll("MadeLater");
    // The interceptor has already collected this scroll view, so Enable and Disable below run with
    // one of their targets gone.
    world.DestroyImmediate(&doomed->Object());
    Node* field = canvas->CreateChild("Field");
    // Gives Enable a selection to clear.
    field->AddComponent<engine::InputField>().Select();
    auto* events = engine::EventSystem::Current(world);
    ASSERT_EQ(events->CurrentSelected(), field);

    interceptor->Enable();
    EXPECT_TRUE(layer->ActiveSelf());
    EXPECT_EQ(events->CurrentSelected(), nullptr);
    EXPECT_FALSE(on->Enabled());
    EXPECT_FALSE(hidden->Enabled()) << "scroll views on inactive objects count too";
    // The view that was already off is stopped too, so clearing the velocity is not limited to the
    // views that Enable switches off.
    for (engine::ScrollRect* scroll : {on, off, hidden}) EXPECT_EQ(scroll->velocity, (Vector2{0, 0}));
    EXPECT_TRUE(later.Enabled()) << "made after the interceptor, it is not frozen";
    EXPECT_EQ(later.velocity, (Vector2{0, 900}));

    // By now the views are off through the interceptor itself. If this call started its record
    // afresh, it would take them for views that were off before, and Disable would leave them off.
    interceptor->Enable();  // twice in a row: still restored below
    interceptor->Disable();
    EXPECT_FALSE(layer->ActiveSelf());
    EXPECT_TRUE(on->Enabled());
    EXPECT_TRUE(hidden->Enabled());
    EXPECT_FALSE(off->Enabled()) << "it was off before, so it stays off";

    // Disable must forget what it restored. Otherwise the second call would switch this view on
    // again against the wish of whoever turned it off.
    on->SetEnabled(false);  // switched off by someone else meanwhile
    interceptor->Disable();
    EXPECT_FALSE(on->Enabled()) << "a second Disable has nothing to restore";
}

TEST_F(ClickInterceptorTest, TheLayerSwallowsTapsWhileEnabled) {
    Node* layer = nullptr;
    ClickInterceptor* interceptor = nullptr;
    // Created before the layer, so the layer is the later sibling and lies on top of it.
    Node* button = canvas->CreateChild("Button");
    button->Rect().sizeDelta = {200, 100};
    button->AddComponent<engine::Image>();
    world.Build([&] {
        layer = canvas->CreateChild("InvisibleLayer");
        auto& r = layer->Rect();
        // Anchors at opposite corners with no extra size stretch the layer over the whole canvas,
        // so it covers the button wherever that stands.
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.sizeDelta = {0, 0};
        layer->AddComponent<engine::Image>().color = engine::Color::Clear();
        interceptor = &world.CreateObject("ClickInterceptor")->AddComponent<ClickInterceptor>();
        interceptor->_invisibleLayer = layer->SelfRef();
    });
    auto* events = engine::EventSystem::Current(world);
    EXPECT_EQ(events->TapNode(*button).hit, button);
    interceptor->Enable();
    EXPECT_EQ(events->TapNode(*button).hit, layer);
    interceptor->Disable();
    EXPECT_EQ(events->TapNode(*button).hit, button);
}

// ---- the rectangle reference setter -----------------------------------------------------

class ReferenceSetterTest : public HelpersTest {
protected:
    void SetUp() override {
        HelpersTest::SetUp();
        // Keeps only records of the UI channel, so messages from elsewhere cannot upset the exact
        // comparisons below.
        logging = LogUtils::OnLog().SubscribeScoped([this](const LogData& record) {
            if (record.channel == "UI") logged.emplace_back(record.severity, record.GetMessage());
        });
    }
    // Hands back the node through the parameter and the setter as the result. The reference is
    // assigned inside Build, and the node is already published when this returns.
    RectTransformReferenceSetter* MakeSetter(Node*& node) {
        RectTransformReferenceSetter* setter = nullptr;
        world.Build([&] {
            node = canvas->CreateChild("Highlighted");
            setter = &node->AddComponent<RectTransformReferenceSetter>();
            setter->_rectTransformReference = reference;
        });
        return setter;
    }

    // Shared between fixture and setter, so it can still be read after the setter's node is
    // destroyed.
    std::shared_ptr<RectTransformReference> reference = std::make_shared<RectTransformReference>();
    std::vector<std::pair<LogSeverity, std::string>> logged;
    // Members are destroyed in reverse order, so this goes before the list its callback writes to.
    engine::ScopedSubscription logging;
};

TEST_F(ReferenceSetterTest, PublishesItsRectangleWhileItLivesAndTellsTheOldOneFirst) {
    std::vector<std::pair<Node*, Node*>> changes;
    std::vector<Node*> storedDuringChange;
    reference->onReferenceChanged = [&](Node* oldValue, Node* newValue) {
        changes.emplace_back(oldValue, newValue);
        storedDuringChange.push_back(reference->Get());
    };
    Node* node = nullptr;
    MakeSetter(node);
    EXPECT_EQ(reference->Get(), node);
    world.DestroyImmediate(node);
    EXPECT_EQ(reference->Get(), nullptr);
    EXPECT_THAT(changes, ElementsAre(Pair(nullptr, node), Pair(node, nullptr)));
    // The first change runs from null to the node and the listener still reads null. The second
    // runs from the node to null and it still reads the node.
    EXPECT_THAT(storedDuringChange, ElementsAre(nullptr, node))
        << "raised before the new reference is stored";
    EXPECT_TRUE(logged.empty());
}

TEST_F(ReferenceSetterTest, AFailingListenerIsLoggedAndTheSetterLivesOn) {
    std::vector<std::string> errors;
    // Installed before the setter is made, so an exception escaping during creation would be
    // caught here as well.
    world.SetErrorHandler([&](const std::string& where, std::exception_ptr) { errors.push_back(where); });
    reference->onReferenceChanged = [](Node*, Node*) { throw std::runtime_error("listener broke"); };
    Node* node = nullptr;
    RectTransformReferenceSetter* setter = MakeSetter(node);
    world.RunFrame();
    EXPECT_FALSE(setter->IsDestroyed());
    world.DestroyImmediate(node);
    EXPECT_TRUE(errors.empty()) << "nothing reaches the engine";
    // The listener throws on both changes, once when the node is published and once when it is
    // destroyed. Each failure leaves one error of its own.
    EXPECT_THAT(
        logged,
        ElementsAre(Pair(LogSeverity::Error,
                         "[RectTransformReferenceSetter] Failed to set reference: listener broke"),
                    Pair(LogSeverity::Error,
                         "[RectTransformReferenceSetter] Failed to clear reference: listener broke")));
}

// ---- the keyboard watcher -----------------------------------------------------------------

TEST_F(HelpersTest, TheKeyboardWatcherReportsSelectAndDeselectOnlyWhileEnabled) {
    Node* node = canvas->CreateChild("Field");
    auto& field = node->AddComponent<engine::InputField>();
    InputKeyboardScrollController watcher(&field);
    EXPECT_EQ(watcher.InputField(), &field);
    std::vector<std::pair<engine::InputField*, bool>> reports;
    // Listening starts before the watcher is enabled, so the empty list below is due to the
    // watcher and not to a missing listener.
    auto listening = watcher.OnKeyboardStatusChanged.SubscribeScoped(
        [&](engine::InputField* input, bool shown) { reports.emplace_back(input, shown); });

    field.Select();
    field.DeactivateInputField();
    EXPECT_TRUE(reports.empty()) << "not enabled yet";

    watcher.Enable();
    watcher.Enable();  // enabling twice reports once
    field.Select();
    field.DeactivateInputField();
    EXPECT_THAT(reports, ElementsAre(Pair(&field, true), Pair(&field, false)));

    watcher.Disable();
    field.Select();
    // Still the two reports from before: selecting the field while the watcher is disabled adds
    // none.
    EXPECT_EQ(reports.size(), 2u);

    // Enabled again so that the watcher is attached to the field at the moment it is destroyed.
    // The later Disable and Enable must then work without a field.
    watcher.Enable();
    world.DestroyImmediate(node);  // the field goes first: nothing left to watch
    watcher.Disable();
    watcher.Enable();
    EXPECT_EQ(watcher.InputField(), nullptr);
}

// ---- the colour constraint -----------------------------------------------------------------

TEST_F(HelpersTest, AColorConstraintTakesItsTargetsColourFadesIncludedEachFrame) {
    Node* targetNode = canvas->CreateChild("Target");
    auto& target = targetNode->AddComponent<engine::Image>();
    target.color = {1, 0, 0, 1};
    Node* node = canvas->CreateChild("Follower");
    auto& image = node->AddComponent<engine::Image>();
    auto& constraint = node->AddComponent<UISimpleColorConstraint>();
    world.RunFrame();
    EXPECT_EQ(image.color, engine::Color::White()) << "no target: left alone";

    constraint._target = engine::RefTo<engine::Graphic>(&target);
    // Fades the alpha from 1 to 0 over one second while the loop compares the colours after each
    // frame. Exact equality requires the copy to be made after the tween has moved in the same
    // frame; otherwise the follower would lag one step behind.
    engine::Tweens::Fade(target, 0, 1.0);
    for (int frame = 0; frame < 30; ++frame) {
        world.RunFrame();
        ASSERT_EQ(image.color, target.color) << "frame " << frame;
    }
    // An alpha strictly between the ends shows that the loop compared a moving colour, not one
    // that never started or had already finished.
    EXPECT_GT(image.color.a, 0);
    EXPECT_LT(image.color.a, 1);
    engine::Color last = image.color;
    world.DestroyImmediate(targetNode);
    world.RunFrame();
    EXPECT_EQ(image.color, last) << "a target that is gone leaves the colour as it was";
}

// ---- the safe area and the canvas ---------------------------------------------------------

struct SafeAreaCase {
    std::string name;
    bool reversed, setTop, setBottom;
    Vector2 offsetMin, offsetMax;
};

class SafeAreaTest : public HelpersTest, public ::testing::WithParamInterface<SafeAreaCase> {};

TEST_P(SafeAreaTest, MovesTheEdgesByTheInsetsAtTheFirstFrame) {
    const SafeAreaCase& c = GetParam();
    // A 120-pixel notch at the top and an 80-pixel bar at the bottom.
    engine::Screen::Of(world).SetSafeArea({0, 80, 1000, 1800});
    Node* node = canvas->CreateChild("Panel");
    auto& r = node->Rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    // Both offsets start at zero, so what is read after the frame is exactly what the helper
    // applied.
    r.sizeDelta = {0, 0};
    // Added outside a Build call, with the switches set afterwards. That works because the helper
    // reads them only at the first frame.
    auto& area = node->AddComponent<SimpleSafeArea>();
    area.reversed = c.reversed;
    area._setTop = c.setTop;
    area._setBottom = c.setBottom;
    // The safe area starts 80 above the bottom and is 1800 high, which leaves 2000 - 80 - 1800 =
    // 120 at the top.
    EXPECT_FLOAT_EQ(SimpleSafeArea::TopInset(engine::Screen::Of(world)), 120);
    world.RunFrame();
    EXPECT_EQ(engine::RectUtility::OffsetMin(*node), c.offsetMin);
    EXPECT_EQ(engine::RectUtility::OffsetMax(*node), c.offsetMax);
}

// Moving in raises the lower offset by 80 and lowers the upper one by 120; reversed flips both
// signs. The single-edge cases show that each switch leaves the other edge at zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, SafeAreaTest,
    ::testing::Values(SafeAreaCase{"BothEdgesMoveIn", false, true, true, {0, 80}, {0, -120}},
                      SafeAreaCase{"ReversedMovesThemOut", true, true, true, {0, -80}, {0, 120}},
                      SafeAreaCase{"TopOnly", false, true, false, {0, 0}, {0, -120}},
                      SafeAreaCase{"BottomOnly", false, false, true, {0, 80}, {0, 0}},
                      SafeAreaCase{"Neither", false, false, false, {0, 0}, {0, 0}}),
    [](const ::testing::TestParamInfo<SafeAreaCase>& info) { return info.param.name; });

TEST_F(HelpersTest, TheTopExpandScalerAddsTheTopInsetToTheDesignersResolution) {
    engine::Screen::Of(world).SetSafeArea({0, 80, 1000, 1800});
    engine::CanvasScaler* scaler = nullptr;
    UI_SafeAreaTopExpandCanvasScaler* expand = nullptr;
    world.Build([&] {
        Node* node = world.CreateObject("ScaledCanvas");
        node->AddComponent<engine::Canvas>();
        scaler = &node->AddComponent<engine::CanvasScaler>();
        // Set before the helper is added, so this is the resolution it remembers as its starting
        // value.
        scaler->referenceResolution = {1080, 1920};
        expand = &node->AddComponent<UI_SafeAreaTopExpandCanvasScaler>();
    });
    EXPECT_EQ(expand->StartReferenceResolution(), (Vector2{1080, 1920}));
    world.RunFrame();
    // The top inset of 120 is added to the height alone, 1920 + 120 = 2040. The bottom inset of 80
    // plays no part.
    EXPECT_EQ(scaler->referenceResolution, (Vector2{1080, 2040}));
    // If the helper added the inset to the current value each frame, the height would already be
    // 2160 after the next one.
    world.RunFrames(5);
    EXPECT_EQ(scaler->referenceResolution, (Vector2{1080, 2040})) << "added once";

    world.CreateObject("NoScaler")->AddComponent<UI_SafeAreaTopExpandCanvasScaler>();
    world.RunFrame();  // nothing to adapt, nothing happens
}

TEST_F(HelpersTest, TheCameraSetterGivesItsCanvasTheMainCameraWhenCreated) {
    // The camera has to exist before the canvas is built, because the setter looks for it on
    // creation. The check below runs without a frame in between.
    auto& camera = world.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    engine::Canvas* withCamera = nullptr;
    world.Build([&] {
        Node* node = world.CreateObject("CameraCanvas");
        withCamera = &node->AddComponent<engine::Canvas>();
        node->AddComponent<UI_CanvasCameraSetter>();
    });
    EXPECT_EQ(withCamera->WorldCamera(), &camera);
    EXPECT_EQ(engine::RectUtility::WorldRect(withCamera->Object()), (engine::Rect{0, 0, 1000, 2000}))
        << "the camera is the identity: the canvas still covers the screen";
}

}  // namespace
}  // namespace trelvik::testing
