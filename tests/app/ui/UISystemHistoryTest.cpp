/*
 * Checks which states the UI system remembers, where going back leads and which change events it
 * raises. A forward change pushes the state being left together with the screen beneath it, and
 * OnBack takes the newest entry off again. The fixture records each OnStateChange as the state's
 * name, with " back" added for back navigation, so a test can compare the exact sequence of
 * events. Tests clear that record first when only the later events matter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/ui/UITestSupport.h"

namespace trelvik::testing {
namespace {

using ::testing::ElementsAre;

class UISystemHistory : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        AddAll();
        // Subscribed after SetUp has created the system, and before any state is activated, so the
        // very first change is recorded too.
        recording =
            ui->OnStateChange.SubscribeScoped([this](UIStateBase* newState, bool onBack, UIStateBase*) {
                changes.push_back(newState->Name() + (onBack ? " back" : ""));
            });
    }
    void TearDown() override {
        // The subscription ends before the base class destroys the world, and the UI system with
        // it.
        recording.Reset();
        UIFixture::TearDown();
    }
    // The second pointer is the main screen at that moment: a screen is its own main, as in (A,
    // A), while P1 opened over A is (P1, A).
    static OldState Entry(UIStateBase& state, UIState& main) { return {&state, &main}; }

    std::vector<std::string> changes;
    engine::ScopedSubscription recording;
};

TEST_F(UISystemHistory, PopupOverPopupGoesBackToTheLowerPopupAndCloseAllThenBackReturnsToTheScreen) {
    a.Activate(false);
    p1.Activate(false);
    p2.Activate(false);
    Settle();
    EXPECT_THAT(ui->History(), ElementsAre(Entry(a, a), Entry(p1, a)));
    EXPECT_TRUE(IsOpen(a)) << "a popup leaves the screen beneath it open";
    EXPECT_FALSE(IsOpen(p1)) << "a popup over a popup closes the lower one";
    EXPECT_TRUE(IsOpen(p2));

    ui->OnBack();
    Settle();
    EXPECT_EQ(ui->ActiveState(), &p1);
    EXPECT_THAT(ui->History(), ElementsAre(Entry(a, a)));
    EXPECT_TRUE(Shown(p1));
    EXPECT_FALSE(Shown(p2));
    EXPECT_TRUE(Shown(a));

    p2.Activate(false);
    Settle();
    // The history is A, P1 with P2 active. Closing the popups uses up the P1 entry and stops
    // there, so one more OnBack is needed to reach A.
    ui->CloseAllPopups();
    EXPECT_EQ(ui->ActiveState(), &p1) << "the lowest popup of the chain comes back";
    EXPECT_THAT(ui->History(), ElementsAre(Entry(a, a)));
    ui->OnBack();
    Settle();
    EXPECT_EQ(ui->ActiveState(), &a);
    EXPECT_TRUE(ui->History().empty());
    EXPECT_FALSE(Shown(p1));
    EXPECT_FALSE(Shown(p2));
    EXPECT_TRUE(Shown(a));
    EXPECT_FALSE(popupFader->_canvas->Enabled());
}

TEST_F(UISystemHistory, AScreenOpenedFromAPopupGoesBackToTheScreenBeneathFirstThenThePopup) {
    a.Activate(false);
    p1.Activate(false);
    b.Activate(false);
    Settle();
    EXPECT_EQ(ui->MainState(), &b);
    EXPECT_FALSE(Shown(a));
    EXPECT_FALSE(Shown(p1)) << "a screen closes the open screen and the open popup";
    changes.clear();

    ui->OnBack();
    Settle();
    // The newest entry is (P1, A), but the main screen is B. A therefore has to open before P1,
    // which gives two events for one OnBack. The (A, A) entry stays for the next step back.
    EXPECT_THAT(changes, ElementsAre("A back", "P1 back"));
    EXPECT_EQ(ui->ActiveState(), &p1);
    EXPECT_EQ(ui->MainState(), &a);
    EXPECT_THAT(ui->History(), ElementsAre(Entry(a, a)));
    EXPECT_TRUE(Shown(a));
    EXPECT_TRUE(Shown(p1));
    EXPECT_FALSE(Shown(b));
}

TEST_F(UISystemHistory, AResetStateClearsTheHistoryAndTheActiveStateAgainChangesNothing) {
    // A is only a reset state here. The first opening has nothing to clear, and the later one
    // clears the entries for A and B.
    ui->_resetHistoryForStates = {&a};
    a.Activate(false);
    b.Activate(false);
    c.Activate(false);
    EXPECT_THAT(ui->History(), ElementsAre(Entry(a, a), Entry(b, b)));
    a.Activate(false);
    EXPECT_TRUE(ui->History().empty());
    Settle();

    changes.clear();
    a.Activate(false);
    // The back flag makes no difference when the state is already active.
    a.Activate(true);
    EXPECT_TRUE(changes.empty()) << "no event for the active state";
    EXPECT_TRUE(ui->History().empty());

    // Back navigation never adds to the history nor clears it, not even for a reset state.
    b.Activate(false);
    p1.Activate(false);
    // P1 is being left, yet no entry is added for it, and the two older entries survive although A
    // is a reset state. The OnBack calls below then use up B and A in turn.
    a.Activate(true);
    EXPECT_THAT(ui->History(), ElementsAre(Entry(a, a), Entry(b, b)));
    ui->OnBack();
    EXPECT_EQ(ui->ActiveState(), &b);
    ui->OnBack();
    EXPECT_EQ(ui->ActiveState(), &a);
    ui->OnBack();
    EXPECT_EQ(ui->ActiveState(), &a) << "back with an empty history does nothing";
    ui->CloseAllPopups();
    EXPECT_EQ(ui->ActiveState(), &a);
}

TEST_F(UISystemHistory, TheFirstChangePushesNothingAndInitializePushesTheActiveStateBeforeClearingForHome) {
    // The states are assigned before the first frame, because that frame already opens the loading
    // state.
    ui->_homeState = &a;
    ui->_loadingState = &c;
    ui->_resetHistoryForStates = {&a};
    world->RunFrame();  // the system starts: the loading state opens
    EXPECT_EQ(ui->ActiveState(), &c);
    EXPECT_TRUE(ui->History().empty());

    ui->Initialize();
    EXPECT_EQ(ui->InitialState(), &a);
    EXPECT_EQ(ui->ActiveState(), &a);
    EXPECT_EQ(ui->HomeState(), &a);
    // Home is also a reset state, so the loading screen leaves no entry and OnBack cannot return
    // to it.
    EXPECT_TRUE(ui->History().empty());
    EXPECT_THAT(changes, ElementsAre("C", "A"));
}

// A popup whose open handler goes back at once, as a banner popup does when it
// has nothing to show: the nested change settles everything, and nobody
// reacts to the outer change afterwards.
TEST_F(UISystemHistory, AChangeMadeWhileAChangeIsRaisedLeavesOneConsistentState) {
    overlay.activeForStates = {&a};
    auto& overlayBehaviour = AddState(overlay, 0);
    a.Activate(false);
    Settle();
    ASSERT_TRUE(overlayBehaviour.IsOpen());

    // Opening B runs this handler inside b.Activate, after A has been pushed, so the nested OnBack
    // finds A and returns to it before the outer change is finished. Both subscriptions are locals
    // and end before TearDown destroys the world.
    auto goBack = UIBehaviour::Mapped(&b)->OnOpen.SubscribeScoped([this] { ui->OnBack(); });
    std::vector<std::string> lateChanges;
    auto late = ui->OnLateStateChange.SubscribeScoped(
        [&](UIStateBase* newState, bool, UIStateBase*) { lateChanges.push_back(newState->Name()); });
    changes.clear();
    b.Activate(false);
    Settle();

    EXPECT_EQ(ui->ActiveState(), &a);
    EXPECT_EQ(ui->MainState(), &a);
    EXPECT_TRUE(ui->History().empty());
    EXPECT_THAT(changes, ElementsAre("A back")) << "the outer change is not delivered after the nested one";
    // One late event arrives for the two nested changes, and it names the state that is active in
    // the end.
    EXPECT_THAT(lateChanges, ElementsAre("A"));
    EXPECT_TRUE(Shown(a)) << "the screen's close was cancelled by its re-opening";
    EXPECT_FALSE(Shown(b));
    EXPECT_FALSE(IsOpen(b));
    EXPECT_TRUE(overlayBehaviour.IsOpen())
        << "the overlay did not close for a screen that is no longer active";
    EXPECT_TRUE(Shown(overlay));
}

}  // namespace
}  // namespace trelvik::testing
