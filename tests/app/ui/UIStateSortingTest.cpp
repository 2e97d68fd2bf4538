/*
 * Opens states, goes back and reads the canvas orders that result. In the forward openings here, a
 * screen takes the order of the state it replaces + 2 and a popup takes it + 3, while the first
 * state keeps the order it was added with. Overlays are not activated directly: they follow the
 * active screen through their state filter. Checks placed right after Activate cover what happens
 * at once, and those after Settle cover what the transitions leave behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/ui/UITestSupport.h"

namespace trelvik::testing {
namespace {

using ::testing::ElementsAreArray;

class UIStateSorting : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        AddAll();
    }
};

TEST_F(UIStateSorting, PopupsAndScreensStackOnTheOldStatesOrder) {
    a.Activate(false);
    Settle();
    ASSERT_EQ(OrderOf(a), 10);

    p1.Activate(false);
    // A is at 10, so the popup lands on 10 + 3 and leaves 12 free for its fader.
    EXPECT_EQ(OrderOf(p1), 13);
    EXPECT_EQ(popupFader->_canvas->sortingOrder, 12) << "the popup fader sits at the screen's order + 2";
    Settle();

    b.Activate(false);
    EXPECT_EQ(OrderOf(b), 15) << "a screen opened forward takes the old state's order + 2";
    EXPECT_EQ(screenFader->_canvas->sortingOrder, 11) << "the screen fader sits over the closing screen";
    Settle();
    EXPECT_FALSE(Shown(a));
    EXPECT_FALSE(popupFader->_canvas->Enabled());

    ui->OnBack();  // A, then P1 over it
    Settle();
    // A forward opening from B at 15 would have put A at 17.
    EXPECT_EQ(OrderOf(a), 10) << "going back keeps the screen's order";
    EXPECT_EQ(OrderOf(p1), 13);
}

TEST_F(UIStateSorting, APopupOverAPopupKeepsTheFaderInPlaceWithoutFadingOut) {
    a.Activate(false);
    p1.Activate(false);
    Settle();
    ASSERT_NEAR(popupFader->_fader->color.a, UIFaderPopup::kAlpha, 1e-4);

    p2.Activate(false);
    EXPECT_EQ(OrderOf(p2), 16);
    // The minimum over 40 frames is needed because a fade out and back in would end at the same
    // alpha; only the dip on the way would give it away.
    float lowest = 1;
    for (int frame = 0; frame < 40; ++frame) {
        world->RunFrame();
        lowest = std::min(lowest, popupFader->_fader->color.a);
    }
    EXPECT_EQ(popupFader->_canvas->sortingOrder, 12);
    EXPECT_TRUE(popupFader->_canvas->Enabled());
    EXPECT_NEAR(lowest, UIFaderPopup::kAlpha, 1e-4);
}

TEST_F(UIStateSorting, AnOverlayRisesAtOnceAndDropsOnlyAfterTheScreenTransition) {
    overlay.activeForStates = {&a, &b};
    AddState(overlay, 0);
    c.Activate(false);
    Settle();
    a.Activate(false);  // C 10 → A 12
    EXPECT_EQ(OrderOf(overlay), 13) << "an overlay opens at the old state's order + 3";
    Settle();

    b.Activate(false);  // B 14
    // B opens at 12 + 2 and the overlay goes one above it. Left at 13, it would be covered by B
    // during the slide.
    EXPECT_EQ(OrderOf(overlay), 15) << "raised at once over a higher screen";
    Settle();

    ui->OnBack();  // A back at 12: the overlay should drop to 13
    EXPECT_EQ(OrderOf(overlay), 15);
    // B is still sliding out at order 14, so an overlay already at 13 would pass beneath it. 0.2 s
    // falls inside the transition, and the 0.35 s reached below falls after it.
    world->RunFor(0.2);
    EXPECT_EQ(OrderOf(overlay), 15) << "still over the leaving screen";
    world->RunFor(0.15);
    EXPECT_EQ(OrderOf(overlay), 13);

    p1.Activate(false);  // 15, above the overlay: the overlay stays
    EXPECT_EQ(OrderOf(overlay), 13);
    Settle();
    ui->OnBack();
    Settle();

    CanvasOf(overlay)->sortingOrder = 20;  // above any popup to come
    p1.Activate(false);
    // P1 opens at 12 + 3 = 15, so the overlay comes down from 20 to 14.
    EXPECT_EQ(OrderOf(overlay), 14) << "an overlay above a popup drops just below it";
}

TEST_F(UIStateSorting, AnOverlayRidesInAndOutWithItsScreen) {
    overlay.activeForStates = {&b};
    AddState(overlay, 0);
    auto overlayX = [&] { return ContentOf(overlay)->Rect().anchoredPosition.x; };
    auto screenX = [&] { return ContentOf(b)->Rect().anchoredPosition.x; };
    a.Activate(false);
    Settle();

    b.Activate(false);
    world->RunFor(0.15);
    EXPECT_GT(overlayX(), 0);
    EXPECT_LT(overlayX(), 1000);
    // The slide runs from 1000 down to 0, so an overlay that lags behind has the larger x.
    EXPECT_GE(overlayX(), screenX()) << "a frame behind the screen at most";
    world->RunFor(0.2);
    EXPECT_FLOAT_EQ(overlayX(), 0);

    ui->OnBack();  // B slides out to the right and takes the overlay with it
    world->RunFor(0.15);
    EXPECT_GT(overlayX(), 0);
    EXPECT_TRUE(Shown(overlay));
    world->RunFor(0.2);
    EXPECT_FALSE(Shown(overlay));
}

TEST_F(UIStateSorting, AnOverlayKeepingItsSortingOrderIsNeverMoved) {
    overlay.activeForStates = {&a, &b};
    // The steps below open the overlay, raise it, lower it and put a popup over it, with no Settle
    // in between, so the transitions overlap as well.
    AddState(overlay, 7)._keepSortingOrder = true;
    c.Activate(false);
    a.Activate(false);
    b.Activate(false);
    ui->OnBack();
    p1.Activate(false);
    Settle();
    EXPECT_EQ(OrderOf(overlay), 7);
}

// The popup step is expected to repeat the value of C, the screen beneath it, and the last step
// returns to the value of the first.
struct FilterCase {
    const char* name;
    bool invert;
    // Open after: A, B, C, a popup over C, A again.
    std::vector<bool> open;
};

class OverlayFilter : public UIFixture, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(OverlayFilter, OpensForItsListedScreensAndIgnoresPopups) {
    AddAll();
    overlay.activeForStates = {&a, &b};
    overlay.invertStateFilter = GetParam().invert;
    auto& behaviour = AddState(overlay, 0);

    std::vector<bool> open;
    for (UIStateBase* state : std::vector<UIStateBase*>{&a, &b, &c, &p1, &a}) {
        state->Activate(false);
        Settle();
        open.push_back(behaviour.IsOpen());
        // IsOpen is the behaviour's own state and Shown is its canvas. They are compared after
        // Settle because a closing canvas stays on until its transition ends.
        EXPECT_EQ(Shown(overlay), behaviour.IsOpen()) << "after " << state->Name();
    }
    EXPECT_THAT(open, ElementsAreArray(GetParam().open));
}

// The last argument turns the case name into the test's suffix, so a name may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(UIStateOverlay, OverlayFilter,
                         ::testing::Values(FilterCase{"Listed", false, {true, true, false, false, true}},
                                           FilterCase{"Inverted", true, {false, false, true, true, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trelvik::testing
