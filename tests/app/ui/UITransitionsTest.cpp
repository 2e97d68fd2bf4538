/*
 * Steps the world through parts of a transition and checks where content, faders and canvases are
 * at each point. Opening and closing take about 0.3 s, so 0.15 s is used as the middle and 0.35 s
 * as the end. A closing state's canvas stays on until its transition completes, which is why many
 * checks compare the moment after a call with a later one. Tests that create their own states
 * destroy the world themselves before those states go out of scope.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/ui/states/UIStatePopupWithData.h"
#include "app/ui/states/UIStateWithData.h"
#include "engine/ui/EventSystem.h"
#include "tests/app/ui/UITestSupport.h"

namespace trelvik::testing {
namespace {

// Each test starts with A open at rest and an empty history, so the first state opened on top can
// go back to A.
class UITransitions : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        AddAll();
        a.Activate(false);
        Settle();
    }
    // Relative to the resting place: (0, 0) is fully in, and a closed screen waits one
    // content-width away.
    static engine::Vector2 Position(const UIStateBase& state) {
        return ContentOf(state)->Rect().anchoredPosition;
    }
    static engine::Vector2 Scale(const UIStateBase& state) { return ContentOf(state)->Rect().localScale; }
};

TEST_F(UITransitions, AScreenSlidesInOverTheFadingOldScreenWhichSwitchesOffWhenTheFadeEnds) {
    b.Activate(false);
    EXPECT_FLOAT_EQ(Position(b).x, 1000) << "one content-width to the right";
    world->RunFor(0.15);
    EXPECT_GT(Position(b).x, 0);
    // At 0.15 of 0.3 s out-quad gives 1 - 0.5 × 0.5 = 0.75, so about 250 of the 1000 units are
    // left. A linear slide would still be at 500.
    EXPECT_LT(Position(b).x, 500) << "out-quad covers three quarters of the way in half the time";
    EXPECT_TRUE(Shown(a));
    EXPECT_GT(screenFader->_fader->color.a, 0.2f);
    EXPECT_LT(screenFader->_fader->color.a, UIFaderScreen::kAlpha);
    world->RunFor(0.2);
    EXPECT_FLOAT_EQ(Position(b).x, 0);
    EXPECT_FALSE(Shown(a));
    EXPECT_FALSE(screenFader->_canvas->Enabled());

    // Back: B slides out to the right; A is there at once, the fader lifts from under B.
    ui->OnBack();
    EXPECT_TRUE(Shown(a));
    EXPECT_EQ(Position(a), (engine::Vector2{0, 0}));
    EXPECT_TRUE(screenFader->_canvas->Enabled());
    EXPECT_NEAR(screenFader->_fader->color.a, UIFaderScreen::kAlpha, 1e-4);
    // B is at 12 and A at 10, so the fader at 11 darkens A without covering B.
    EXPECT_EQ(screenFader->_canvas->sortingOrder, OrderOf(b) - 1);
    world->RunFor(0.15);
    EXPECT_GT(Position(b).x, 0);
    EXPECT_TRUE(Shown(b));
    world->RunFor(0.2);
    EXPECT_FLOAT_EQ(Position(b).x, 1000);
    EXPECT_FALSE(Shown(b));
    EXPECT_FALSE(screenFader->_canvas->Enabled());
}

TEST_F(UITransitions, GoingBackWhileTheForwardCloseFadeRunsKeepsTheScreenOn) {
    b.Activate(false);
    world->RunFor(0.1);
    ASSERT_TRUE(CanvasOf(a)->Enabled());
    // The handle is taken before going back, so the fate of this very tween can still be read
    // afterwards.
    engine::Tween close = a.CloseTween();
    ASSERT_TRUE(close.IsPlaying());

    ui->OnBack();
    EXPECT_FALSE(close.IsActive());
    EXPECT_FALSE(close.IsComplete()) << "killed without completing, so it does not switch A off";
    // The fader jumps to full alpha instead of going on from where the interrupted fade had
    // brought it.
    EXPECT_NEAR(screenFader->_fader->color.a, UIFaderScreen::kAlpha, 1e-4);
    Settle();
    EXPECT_TRUE(Shown(a));
    EXPECT_FALSE(Shown(b));
    EXPECT_NEAR(screenFader->_fader->color.a, 0, 1e-4);
    EXPECT_FALSE(screenFader->_canvas->Enabled());
}

TEST_F(UITransitions, APopupScalesUpWithAnOvershootAndDownToZero) {
    EXPECT_EQ(Scale(p1), (engine::Vector2{0, 0})) << "closed popups wait scaled to zero";
    p1.Activate(false);
    float peak = 0;
    for (int frame = 0; frame < 18; ++frame) {  // 0.3 s at 60 frames a second
        world->RunFrame();
        // The overshoot is over before the tween ends, so the peak has to be sampled frame by
        // frame.
        peak = std::max(peak, Scale(p1).x);
    }
    EXPECT_GT(peak, 1.05f);
    // One frame past 0.3 s, so the scale is read after the tween has ended.
    world->RunFrame();
    EXPECT_FLOAT_EQ(Scale(p1).x, 1);

    ui->OnBack();
    world->RunFor(0.15);
    EXPECT_GT(Scale(p1).x, 0);
    EXPECT_LT(Scale(p1).x, 1);
    EXPECT_TRUE(Shown(p1));
    world->RunFor(0.2);
    EXPECT_FLOAT_EQ(Scale(p1).x, 0);
    EXPECT_FALSE(Shown(p1));
    EXPECT_FALSE(popupFader->_canvas->Enabled()) << "the fader fades out in 0.25 s and switches off";
}

TEST_F(UITransitions, AMovingPopupComesInFromItsSideAndAnInstantOneJustAppears) {
    // The behaviour added for this state keeps a pointer to it. TearDown runs after the test's
    // locals are gone, which is too late to destroy the world.
    UIStatePopup sheet("Sheet");
    // The direction is set before AddState because the closed position is already expected right
    // after it.
    sheet._isMove = true;
    sheet._moveDirection = MoveDirection::Bottom;
    AddState(sheet, 10);
    EXPECT_EQ(Position(sheet), (engine::Vector2{0, -400})) << "one content-height below";
    sheet.Activate(false);
    world->RunFor(0.35);
    EXPECT_EQ(Position(sheet), (engine::Vector2{0, 0}));
    ui->OnBack();
    world->RunFor(0.35);
    EXPECT_EQ(Position(sheet), (engine::Vector2{0, -400}));
    EXPECT_FALSE(Shown(sheet));

    UIStatePopup notice("Notice");
    notice.openInstant = true;
    notice.deactivateContent = true;
    AddState(notice, 10);
    EXPECT_FALSE(ContentOf(notice)->ActiveSelf());
    notice.Activate(false);
    // No frame has run since Activate, so the canvas, the content and the full scale must all be
    // set within the call itself. The same holds for closing below.
    EXPECT_TRUE(Shown(notice));
    EXPECT_TRUE(ContentOf(notice)->ActiveSelf());
    EXPECT_EQ(Scale(notice), (engine::Vector2{1, 1}));
    ui->OnBack();
    EXPECT_FALSE(Shown(notice));
    EXPECT_FALSE(ContentOf(notice)->ActiveSelf());
    world.reset();  // the states above end with this test
}

TEST_F(UITransitions, ScreensListedAsOverridesMoveAgainstEachOtherAtTheSameOrder) {
    // The key is the other screen of the pair. B lists A with Left and starts at -1000; A lists B
    // with Right and leaves towards positive x. The usual + 2 in order is not applied.
    b.overrideTransitions[&a] = {MoveDirection::Left};
    a.overrideTransitions[&b] = {MoveDirection::Right};
    b.Activate(false);
    EXPECT_EQ(OrderOf(b), OrderOf(a));
    EXPECT_EQ(Position(b), (engine::Vector2{-1000, 0}));
    world->RunFor(0.15);
    EXPECT_GT(Position(a).x, 0) << "A moves out to the right";
    world->RunFor(0.2);
    EXPECT_EQ(Position(b), (engine::Vector2{0, 0}));
    EXPECT_FALSE(Shown(a));
    EXPECT_FALSE(screenFader->_canvas->Enabled()) << "no fader between overriding screens";
}

TEST_F(UITransitions, AnInstantScreenComesBackAtRestAfterSlidingOut) {
    UIState instant("Instant");
    instant.openInstant = true;
    AddState(instant, 10);
    instant.Activate(false);
    EXPECT_TRUE(Shown(instant));
    b.Activate(false);
    ui->OnBack();  // b → instant (back)
    ui->OnBack();  // instant → a (back): instant slides out to the right
    Settle();
    // Sliding out leaves the content parked at 1000. An instant opening plays no slide that would
    // bring it back, so it has to reset the position itself.
    ASSERT_FLOAT_EQ(Position(instant).x, 1000);
    instant.Activate(false);
    EXPECT_EQ(Position(instant), (engine::Vector2{0, 0}));
    world.reset();
}

TEST_F(UITransitions, TheFaderGoesBackOnlyForAPopupThatAllowsItAndAnOverrideWinsUntilThePopupCloses) {
    auto* events = engine::EventSystem::Current(*world);
    // A popup's content is 600 × 400 in the middle of 1000 × 2000, covering x 200 to 800 and y 800
    // to 1200, so (20, 20) hits the fader around it.
    auto tapFader = [&] { events->Tap({20, 20}); };  // outside the popup's content

    p1.Activate(false);
    tapFader();
    EXPECT_EQ(ui->ActiveState(), &p1) << "ignored while the fader still fades in";
    Settle();
    tapFader();
    EXPECT_EQ(ui->ActiveState(), &a);

    p1._canClickFader = false;
    p1.Activate(false);
    Settle();
    tapFader();
    EXPECT_EQ(ui->ActiveState(), &p1);
    ui->OnBack();
    Settle();
    // Restored because P1 is opened again below, where the override has to be the only thing that
    // keeps the tap from going back.
    p1._canClickFader = true;

    p1.Activate(false);
    Settle();
    int overridden = 0;
    // The override replaces the step back rather than adding to it: the counter goes up and P1
    // stays active.
    popupFader->OverrideFaderClick([&] { ++overridden; });
    tapFader();
    EXPECT_EQ(overridden, 1);
    EXPECT_EQ(ui->ActiveState(), &p1);

    // The override belongs to P1: once it has closed, P2's fader goes back again.
    p2.Activate(false);
    EXPECT_FALSE(popupFader->HasFaderClickOverride());
    Settle();
    tapFader();
    EXPECT_EQ(overridden, 1);
    // The tap steps from P2 to P1, the popup below it, and not straight to A.
    EXPECT_EQ(ui->ActiveState(), &p1);

    // With a screen active the fader does nothing.
    ui->OnBack();
    b.Activate(false);
    Settle();
    // The fader is shown by hand over a screen. The history holds A at this point, so a step back
    // would be visible as a change of the active state.
    popupFader->Show(&b);
    Settle();
    popupFader->OnFaderClick();
    EXPECT_EQ(ui->ActiveState(), &b);
}

TEST_F(UITransitions, RegainingFocusHidesAFaderLeftOverOverAScreen) {
    UIStatePopup noFader("NoFader");
    noFader._showFader = false;
    AddState(noFader, 10);
    p1.Activate(false);
    noFader.Activate(false);  // P1 closes without hiding the fader: a popup follows
    Settle();
    ui->OnBack();  // → P1
    ui->OnBack();  // → A: P1 hides the fader
    Settle();
    EXPECT_FALSE(popupFader->_canvas->Enabled());

    p1.Activate(false);
    Settle();
    // The focus is switched off and on again without a frame in between, so the checks that follow
    // see only what the focus change itself does.
    world->SetFocus(false);
    world->SetFocus(true);
    EXPECT_TRUE(popupFader->_canvas->Enabled()) << "kept while a popup is active";

    noFader.Activate(false);
    Settle();
    // P1 left the fader on for the popup that followed it, and that popup does not use the fader.
    // Jumping to A skips the return to P1, whose closing would have hidden it.
    a.Activate(true);  // straight back to the screen from a popup without a fader
    Settle();
    ASSERT_TRUE(popupFader->_canvas->Enabled()) << "left over by the interrupted flow";
    world->SetFocus(false);
    world->SetFocus(true);
    EXPECT_FALSE(popupFader->_canvas->Enabled());
    EXPECT_NEAR(popupFader->_fader->color.a, 0, 1e-4);

    // The screen fader too.
    b.Activate(false);
    world->RunFor(0.1);
    world->SetFocus(false);
    world->SetFocus(true);
    EXPECT_FALSE(screenFader->_canvas->Enabled());
    // Regaining focus completes the fade, which runs its final step. Going back in the middle of a
    // fade kills it instead, and then A stays on.
    EXPECT_FALSE(Shown(a)) << "completing the fade switched the old screen off";
    world.reset();
}

struct Payout {
    std::string id;
};

TEST_F(UITransitions, ADataStateStoresItsDataBeforeAnyViewReactsAndKeepsItAfterClosing) {
    UIStatePopupWithData<Payout> details("PayoutDetails");
    UIStateWithData<int> amount("Amount");
    std::string seenId;
    // Neither the default 0 nor the 25 passed later, so a hook that never ran cannot look like a
    // pass.
    int seenAmount = -1;
    AddState(details, 10, [&](engine::Node& content) {
        // The hook outlives this fill call, so it may refer to the test's locals but not to
        // anything local to the call.
        content.CreateChild("View")->AddComponent<RecordingView>().onActivate = [&] {
            seenId = details.Data.id;
        };
    });
    AddState(amount, 10, [&](engine::Node& content) {
        content.CreateChild("View")->AddComponent<RecordingView>().onActivate = [&] {
            seenAmount = amount.Data;
        };
    });
    EXPECT_EQ(amount.Data, 0) << "a run starts with the type's default";

    details.Activate(Payout{"payout-7"}, false);
    // Read without running a frame: the view is activated inside Activate, so the data must be
    // stored before the state opens.
    EXPECT_EQ(seenId, "payout-7");
    ui->OnBack();
    Settle();
    EXPECT_EQ(details.Data.id, "payout-7") << "kept until the next opening";

    amount.Activate(25, false);
    EXPECT_EQ(seenAmount, 25);
    EXPECT_EQ(ui->ActiveState(), &amount);
    world.reset();
}

}  // namespace
}  // namespace trelvik::testing
