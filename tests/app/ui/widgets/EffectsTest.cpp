/*
 * Drives small UI components inside an engine world built for each test, and checks what they do
 * to positions, scales, colours and the quit flag. A test creates its nodes and sets the
 * component's fields inside the world's Build call, keeps raw pointers to them, then triggers the
 * effect and lets world time pass. The fields have to be set within that call, because start-up
 * work such as the toggle's first colouring is finished when it returns. The sprite choice at the
 * end is a plain lookup and needs no world.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ui/widgets/CirclesLoadingAnimation.h"
#include "app/ui/widgets/CoinCollectionSpeedAssetHelper.h"
#include "app/ui/widgets/UI_ClickScaleAnimationButton.h"
#include "app/ui/widgets/UI_CloseAppButton.h"
#include "app/ui/widgets/UI_Shake.h"
#include "app/ui/widgets/UI_ToggleExtension.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace trelvik::testing {
namespace {

using engine::Node;
using engine::Vector2;

TEST(ShakeEffect, ShakesAndReturnsToWhereItStartedEvenWhenShakenAgain) {
    engine::World world;
    UI_Shake* shake = nullptr;
    world.Build([&] {
        Node* node = world.CreateObject("Shaken");
        node->Rect().anchoredPosition = {40, 7};
        shake = &node->AddComponent<UI_Shake>();
        shake->_shakeDuration = 0.5f;
        shake->_shakeStrength = {30, 0};
    });
    // A reference to the live field, so each later check reads the position as it is at that
    // moment.
    auto& position = shake->Object().Rect().anchoredPosition;
    shake->Shake();
    // 0.2 s is inside the 0.5 s shake, so the node must be displaced when the next line reads it.
    world.RunFor(0.2);
    EXPECT_NE(position, (Vector2{40, 7})) << "moving";
    // The node is off its start at this point. A second shake that took the current position as
    // its origin would come to rest there instead of at {40, 7}.
    shake->Shake();  // again, mid-shake
    // Even a shake restarted at 0.2 s ends by 0.7 s, so one more second is enough for either way
    // of restarting.
    world.RunFor(1);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(position, (Vector2{40, 7})) << "back at the first start";
}

TEST(ShakeEffect, DeactivationStopsTheShakeWhereItIs) {
    engine::World world;
    UI_Shake* shake = nullptr;
    world.Build([&] { shake = &world.CreateObject("Shaken")->AddComponent<UI_Shake>(); });
    shake->Shake();
    world.RunFor(0.1);
    // No time runs after this call, so the shaking state has to be cleared by the deactivation
    // itself and not by a later frame.
    shake->Deactivate();
    EXPECT_FALSE(shake->IsShaking());
}

TEST(ClickScale, AClickPressesTheTargetInAndLetsItOutWhileTheButtonIsInteractable) {
    engine::World world;
    Node* node = nullptr;
    UI_ClickScaleAnimationButton* scale = nullptr;
    engine::Button* button = nullptr;
    world.Build([&] {
        node = world.CreateObject("Button");
        button = &node->AddComponent<engine::Button>();
        scale = &node->AddComponent<UI_ClickScaleAnimationButton>();
        // The button's own node is the target, which is why the checks read the scale from the
        // same node.
        scale->_target = node->SelfRef();
    });
    // The handler is called directly and not through the button, so the interactable check below
    // tests the component's own guard.
    scale->OnPointerClick({});
    // The scale is near its low point of 0.85 after 0.1 s. The tolerance of 0.02 allows for frame
    // steps, while the end value after 0.3 s in all must be exactly 1.
    world.RunFor(0.1);
    EXPECT_NEAR(node->Rect().localScale.x, 0.85f, 0.02f);
    world.RunFor(0.2);
    EXPECT_EQ(node->Rect().localScale, (Vector2{1, 1}));

    button->interactable = false;
    scale->OnPointerClick({});
    // The same 0.1 s at which the first click had the scale near 0.85, so a press that was let
    // through would show here.
    world.RunFor(0.1);
    EXPECT_EQ(node->Rect().localScale, (Vector2{1, 1}));
}

TEST(ToggleExtension, ColoursTheTextByTheToggle) {
    engine::World world;
    engine::Toggle* toggle = nullptr;
    engine::Text* text = nullptr;
    const engine::Color on{0, 1, 0, 1};
    const engine::Color off{0.5f, 0.5f, 0.5f, 1};
    world.Build([&] {
        Node* node = world.CreateObject("Toggle");
        toggle = &node->AddComponent<engine::Toggle>();
        // Switched on without a notification and before the extension exists, so the extension has
        // to read the toggle's state itself to get the first colour right.
        toggle->SetIsOnWithoutNotify(true);
        text = &node->CreateChild("Label")->AddComponent<engine::Text>();
        // The extension is never given an off colour. It takes the one the text has before
        // start-up, so this must be set inside Build.
        text->color = off;
        auto& extension = node->AddComponent<UI_ToggleExtension>();
        extension._targetText = engine::RefTo(text);
        extension._targetOnColor = on;
    });
    EXPECT_EQ(text->color, on) << "its state at the start";
    toggle->SetIsOn(false);
    EXPECT_EQ(text->color, off);
    toggle->SetIsOn(true);
    EXPECT_EQ(text->color, on);
}

TEST(CirclesLoading, BuildsTheRingAndAnimatesOnlyWhilePlaying) {
    engine::World world;
    CirclesLoadingAnimation* circles = nullptr;
    world.Build([&] {
        circles = &world.CreateObject("Circles")->AddComponent<CirclesLoadingAnimation>();
        circles->_circleSprite = "circle";
        circles->_animationData.numberOfCircles = 4;
        circles->_animationData.circleRadius = 5;
        // Distance of the circles from the centre. With four circles they stand 90 degrees apart,
        // which gives (0, 40) for the first and x = 40 for the second.
        circles->_animationData.circlePositionRadius = 40;
        circles->_animationData.circleGradient =
            engine::Gradient({{0, engine::Color::Black()}, {1, engine::Color::White()}});
        // A straight line from 0.5 to 1.5, so the scale at x is 0.5 + x, which makes the expected
        // values easy to work out.
        circles->_animationData.scaleCurve = engine::AnimationCurve::Linear(0, 0.5f, 1, 1.5f);
    });
    circles->UpdateCircles();
    ASSERT_EQ(circles->Circles().size(), 4u);
    const Node& first = circles->Circles()[0]->Object();
    const Node& second = circles->Circles()[1]->Object();
    EXPECT_EQ(first.Name(), "circle_0");
    // The size is the diameter: a radius of 5 gives 10 by 10.
    EXPECT_EQ(first.Rect().sizeDelta, (Vector2{10, 10}));
    EXPECT_NEAR(first.Rect().anchoredPosition.x, 0, 1e-4);
    EXPECT_NEAR(first.Rect().anchoredPosition.y, 40, 1e-4) << "the first at the top";
    EXPECT_NEAR(second.Rect().anchoredPosition.x, 40, 1e-4) << "then clockwise";
    // Circle 0 sits at the end of the gradient, x = 1, hence white and not black.
    EXPECT_EQ(circles->Circles()[0]->color, engine::Color::White());

    world.RunFor(0.3);
    // The curve would give 1.5 at x = 1, so a scale of 1 shows that building the ring does not
    // apply the curve.
    EXPECT_EQ(first.Rect().localScale, (Vector2{1, 1})) << "paused until started";
    circles->StartAnimation();
    world.RunFor(0.25);
    EXPECT_TRUE(circles->IsAnimationPlaying());
    // Circle 0 runs from 1 down to 0: a quarter of the way, x = 0.75.
    EXPECT_NEAR(first.Rect().localScale.x, 1.25f, 0.03f);
    circles->StopAnimation();
    // Stopping freezes the circles at their current scale and does not put them back to 1, so this
    // value is the one to compare with later.
    const float stopped = first.Rect().localScale.x;
    world.RunFor(0.3);
    EXPECT_FALSE(circles->IsAnimationPlaying());
    EXPECT_FLOAT_EQ(first.Rect().localScale.x, stopped);
}

TEST(CirclesLoading, RunsWhileItsScreenIsOpen) {
    engine::World world;
    CirclesLoadingAnimation* circles = nullptr;
    world.Build([&] {
        Node* node = world.CreateObject("Circles");
        // The circles exist before the component is added. It must pick them up by itself, since
        // UpdateCircles is not called here.
        node->CreateChild("circle_0")->AddComponent<engine::Image>();
        node->CreateChild("circle_1")->AddComponent<engine::Image>();
        circles = &node->AddComponent<CirclesLoadingAnimation>();
    });
    ASSERT_EQ(circles->Circles().size(), 2u) << "the designer's ring";
    // Neither StartAnimation nor StopAnimation is called: activation and deactivation alone have
    // to switch the animation.
    circles->Activate();
    EXPECT_TRUE(circles->IsAnimationPlaying());
    circles->Deactivate();
    EXPECT_FALSE(circles->IsAnimationPlaying());
}

TEST(CloseAppButton, QuitsTheApp) {
    engine::World world;
    engine::Button* button = nullptr;
    world.Build([&] {
        Node* node = world.CreateObject("Quit");
        button = &node->AddComponent<engine::Button>();
        node->AddComponent<UI_CloseAppButton>();
    });
    button->Invoke();
    // Quitting only shows as a flag on the world, so the test process itself goes on.
    EXPECT_TRUE(world.IsQuitting());
}

TEST(CoinCollectionSpeed, FastAndSlowHaveTheirBadgeAndEveryOtherSpeedTheHyperOne) {
    CoinCollectionSpeedAssetHelper helper;
    helper._androidSlowCollectingSprite = "slow";
    helper._androidFastCollectingSprite = "fast";
    helper._androidHyperCollectingSprite = "hyper";
    // A different text from the Android one, so the checks below fail if the iOS sprite is picked
    // in this build.
    helper._iOSFastCollectingSprite = "ios_fast";
    EXPECT_EQ(helper.GetSprite(GameRankState::Fast), "fast");
    EXPECT_EQ(helper.GetSprite(GameRankState::Slow), "slow");
    EXPECT_EQ(helper.GetSprite(GameRankState::Hyper), "hyper");
    // None has no sprite of its own and falls through to the hyper one.
    EXPECT_EQ(helper.GetSprite(GameRankState::None), "hyper");
}

}  // namespace
}  // namespace trelvik::testing
