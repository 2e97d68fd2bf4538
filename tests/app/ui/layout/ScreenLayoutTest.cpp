/*
 * Opens and closes screens and checks what the layout components on them do in response. Each test
 * builds its screens through AddState, whose callback fills the content with nodes and components,
 * then opens them with Activate and lets the world run on with Settle. Some checks stand between
 * Activate and Settle on purpose: they demand that the component reacts during the opening itself,
 * not in a later frame. The extra layout passes are measured against a second group that has no
 * rebuilder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "app/ui/layout/UI_CanvasSortingOrderOffset.h"
#include "app/ui/layout/UI_CanvasStateSortingOffset.h"
#include "app/ui/layout/UI_LayoutRebuilder.h"
#include "app/ui/layout/UI_ResetScroll.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "tests/app/ui/UITestSupport.h"

namespace trelvik::testing {
namespace {

using ::testing::ElementsAre;

// Counts the layout passes that reach it (each pass lays out horizontally once).
class CountingGroup : public engine::VerticalLayoutGroup {
public:
    int passes = 0;
    void SetLayoutHorizontal() override {
        ++passes;
        engine::VerticalLayoutGroup::SetLayoutHorizontal();
    }
};

class ScreenLayoutTest : public UIFixture {};

class LayoutRebuilderTest : public ScreenLayoutTest {
protected:
    void SetUp() override {
        ScreenLayoutTest::SetUp();
        screen = &AddState(a, 10, [&](engine::Node& content) {
            engine::Node* list = content.CreateChild("List");
            group = &list->AddComponent<CountingGroup>();
            rebuilder = &list->AddComponent<UI_LayoutRebuilder>();
            // The control group has no rebuilder on its node, so its count stands for the passes
            // that opening the screen causes anyway.
            control = &content.CreateChild("Control")->AddComponent<CountingGroup>();
        });
        AddState(b, 10);
    }

    // Opens A and counts, in each of the next three frames, the passes that
    // reached the rebuilder's group beyond those that reached a group beside it.
    std::vector<int> OpenAndCountExtraPasses() {
        // No Settle follows here, because the first frame counted has to be the one directly after
        // the opening.
        a.Activate(false);
        std::vector<int> perFrame;
        for (int frame = 0; frame < 3; ++frame) {
            // Comparing the difference before and after the frame cancels out earlier passes. If
            // the group goes from 4 to 6 while the control goes from 3 to 4, the result is 2 - 1 =
            // 1 extra pass.
            int before = group->passes - control->passes;
            world->RunFrame();
            perFrame.push_back(group->passes - control->passes - before);
        }
        Settle();
        // Moving on to the other screen lets the next call of this helper count a fresh opening.
        b.Activate(false);
        Settle();
        return perFrame;
    }

    UIBehaviour* screen = nullptr;
    CountingGroup* group = nullptr;
    CountingGroup* control = nullptr;
    UI_LayoutRebuilder* rebuilder = nullptr;
};

TEST_F(LayoutRebuilderTest, LaysOutItsGroupOnceInEachOfTheTwoFramesAfterEachOpeningWhileEnabled) {
    ASSERT_EQ(rebuilder->GetUIBehaviour(), screen);
    ASSERT_EQ(rebuilder->LayoutGroup(), group);
    EXPECT_THAT(OpenAndCountExtraPasses(), ElementsAre(1, 1, 0));
    EXPECT_THAT(OpenAndCountExtraPasses(), ElementsAre(1, 1, 0));

    // Taken as a baseline, since the rebuilder need not be the only listener; the checks below
    // compare against it.
    std::size_t listeners = screen->OnOpen.ListenerCount();
    for (int i = 0; i < 3; ++i) {
        rebuilder->SetEnabled(false);
        rebuilder->SetEnabled(true);
    }
    EXPECT_EQ(screen->OnOpen.ListenerCount(), listeners) << "enabling again adds no second listener";
    EXPECT_THAT(OpenAndCountExtraPasses(), ElementsAre(1, 1, 0));

    // Disabling takes away exactly one listener, and the group then gets the same passes as the
    // control.
    rebuilder->SetEnabled(false);
    EXPECT_EQ(screen->OnOpen.ListenerCount(), listeners - 1);
    EXPECT_THAT(OpenAndCountExtraPasses(), ElementsAre(0, 0, 0)) << "disabled, it does not listen";
}

TEST_F(ScreenLayoutTest, ACanvasSortingOffsetFollowsItsScreensOrderOnEachOpening) {
    engine::Canvas* above = nullptr;
    engine::Canvas* below = nullptr;
    AddState(a, 10, [&](engine::Node& content) {
        // The third element is the address of the outer pointer, so the loop can hand each canvas
        // it creates back to the test.
        for (auto [name, offset, canvas] :
             {std::tuple{"Above", 3, &above}, std::tuple{"Below", -2, &below}}) {
            engine::Node* node = content.CreateChild(name);
            *canvas = &node->AddComponent<engine::Canvas>();
            (*canvas)->overrideSorting = true;
            node->AddComponent<UI_CanvasSortingOrderOffset>()._offset = offset;
        }
    });
    AddState(b, 10);
    a.Activate(false);
    Settle();
    // The screen opens at order 10, which gives 10 + 3 = 13 and 10 - 2 = 8.
    EXPECT_EQ(above->sortingOrder, 13);
    EXPECT_EQ(below->sortingOrder, 8);

    b.Activate(false);
    Settle();
    a.Activate(false);  // forward again: the screen takes a new order
    Settle();
    // If the screen came back at order 10, the old values 13 and 8 would still match and the
    // checks below would prove nothing.
    ASSERT_NE(OrderOf(a), 10);
    EXPECT_EQ(above->sortingOrder, OrderOf(a) + 3);
    EXPECT_EQ(below->sortingOrder, OrderOf(a) - 2);
}

TEST_F(ScreenLayoutTest, AStateSortingOffsetKeepsItsCanvasAboveTheListedStatesWhileItsScreenIsOpen) {
    engine::Canvas* bar = nullptr;
    AddState(a, 10, [&](engine::Node& content) {
        engine::Node* node = content.CreateChild("TopBar");
        bar = &node->AddComponent<engine::Canvas>();
        node->AddComponent<UI_CanvasStateSortingOffset>()._states = {&p1};
    });
    AddState(b, 10);
    AddState(p1, 10);
    AddState(p2, 10);
    // Set by hand, so that the order expected after P1 opens has to be written by the component
    // and cannot be a left-over default.
    bar->sortingOrder = 99;

    a.Activate(false);
    Settle();
    EXPECT_FALSE(bar->overrideSorting) << "A is not listed";

    p1.Activate(false);
    // Read before Settle: the bar has to follow within the Activate call.
    EXPECT_TRUE(bar->overrideSorting);
    EXPECT_EQ(bar->sortingOrder, OrderOf(p1) + 1);
    Settle();

    p2.Activate(false);
    EXPECT_FALSE(bar->overrideSorting) << "P2 is not listed";
    Settle();
    // Going back from P2 brings P1 to the front again, so the bar must pick up its order once more
    // without a new Activate call.
    ui->OnBack();
    EXPECT_TRUE(bar->overrideSorting);
    EXPECT_EQ(bar->sortingOrder, OrderOf(p1) + 1);
    Settle();
    ui->OnBack();
    EXPECT_FALSE(bar->overrideSorting);
    Settle();

    b.Activate(false);  // A closes: the bar stops following
    Settle();
    // P1 is a listed state, but the bar's own screen is closed now, so opening P1 must leave the
    // bar alone.
    p1.Activate(false);
    Settle();
    EXPECT_FALSE(bar->overrideSorting);
}

TEST_F(ScreenLayoutTest, AResetScrollBringsItsContentBackToTheTopOnEachOpening) {
    engine::Node* scrolled = nullptr;
    AddState(a, 10, [&](engine::Node& content) {
        engine::Node* view = content.CreateChild("Scroll");
        // A view 500 high over content 3000 high leaves 2500 to scroll, so the position 700 set
        // below lies within the range.
        view->Rect().sizeDelta = {400, 500};
        auto& scroll = view->AddComponent<engine::ScrollRect>();
        scrolled = view->CreateChild("Content");
        scrolled->Rect().sizeDelta = {400, 3000};
        scroll.SetContent(scrolled);
        view->AddComponent<UI_ResetScroll>();
    });
    AddState(b, 10);
    a.Activate(false);
    Settle();
    scrolled->Rect().anchoredPosition = {0, 700};
    b.Activate(false);
    Settle();
    // Shows that closing does not reset the position; the zero found afterwards therefore comes
    // from the reopening.
    ASSERT_NE(scrolled->Rect().anchoredPosition, (engine::Vector2{0, 0}));

    a.Activate(false);
    EXPECT_EQ(scrolled->Rect().anchoredPosition, (engine::Vector2{0, 0}));
}

}  // namespace
}  // namespace trelvik::testing
