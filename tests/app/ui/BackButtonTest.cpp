/*
 * Presses the back key over different screens and popups and checks which button, if any, answers.
 * Back button objects join the system's list when their state opens, and a press picks one from
 * there that a tap could reach, then runs that button's own click handlers. Handlers that write a
 * name into a shared list show which button it was. The tests let the states settle between an
 * activation and the press that follows.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/backbutton/BackButtonObject.h"
#include "app/ui/backbutton/BackButtonSystem.h"
#include "app/ui/elements/UIButton_Back.h"
#include "engine/ui/Canvas.h"
#include "tests/app/ui/ScreensTestSupport.h"

namespace trelvik::testing {
namespace {

using ::testing::ElementsAre;

// The back key over states whose "Button" carries a back button that records
// which state's button was pressed.
class BackButtonTest : public ScreensFixture {
protected:
    // The state with a back button on its "Button"; a press is written down.
    UIBehaviour& AddWithBackButton(UIStateBase& state, int order) {
        // The handler records the state's name, because the button itself is called "Button" in
        // each state set up here.
        return AddState(state, order, [this, &state](engine::Node& content) {
            engine::Node* button = content.Find("Button");
            button->AddComponent<BackButtonObject>();
            button->GetComponent<engine::Button>()->onClick.Subscribe(
                [this, name = state.Name()] { pressed.push_back(name); });
        });
    }
    BackButtonObject* BackButtonOf(const UIStateBase& state) {
        return NodeOf(state, "Button")->GetComponent<BackButtonObject>();
    }

    std::vector<std::string> pressed;
};

TEST_F(BackButtonTest, APopupsBackButtonIsPressedRatherThanTheScreensBeneathIt) {
    AddWithBackButton(a, 10);
    AddWithBackButton(p1, 10);
    a.Activate(false);
    Settle();
    p1.Activate(false);
    Settle();
    // A popup leaves the button of the screen beneath it in the list, so the press has a real
    // choice between two.
    ASSERT_EQ(backButtons->SubscribedBackButtons().size(), 2u);

    PressBack();
    EXPECT_THAT(pressed, ElementsAre("P1"));
}

TEST_F(BackButtonTest, AButtonCoveredByAnotherElementIsSkippedButOneUnderANonRaycastImageIsPressed) {
    engine::Image* cover = nullptr;
    AddWithBackButton(a, 10);
    AddState(b, 10, [&](engine::Node& content) {
        // B's own button under a full-screen image.
        content.Find("Button")->AddComponent<BackButtonObject>();
        content.Find("Button")->GetComponent<engine::Button>()->onClick.Subscribe([this] { pressed.push_back("B"); });
        // Created after the button and so placed over it, with anchors that stretch it from corner
        // to corner of the content.
        engine::Node* over = content.CreateChild("Cover");
        over->Rect().anchorMin = {0, 0};
        over->Rect().anchorMax = {1, 1};
        cover = &over->AddComponent<engine::Image>();
    });
    b.Activate(false);
    Settle();
    EXPECT_FALSE(BackButtonOf(b)->CanBePressed());
    PressBack();
    EXPECT_TRUE(pressed.empty()) << "the cover takes a tap at the button's centre";

    // Only this flag changes: the image still lies over the button, but taps now pass through it.
    cover->raycastTarget = false;
    EXPECT_TRUE(BackButtonOf(b)->CanBePressed());
    PressBack();
    EXPECT_THAT(pressed, ElementsAre("B"));
}

TEST_F(BackButtonTest, ADisabledOrNonInteractableButtonIsSkipped) {
    backButtons->_homeState = nullptr;  // no quit question in between
    AddWithBackButton(a, 10);
    a.Activate(false);
    Settle();
    auto* button = NodeOf(a, "Button")->GetComponent<engine::Button>();

    // Each of the two presses has one flag off and the other on, so either flag alone must be
    // enough to block the button.
    button->interactable = false;
    PressBack();
    button->interactable = true;
    button->SetEnabled(false);
    PressBack();
    EXPECT_TRUE(pressed.empty());

    button->SetEnabled(true);
    PressBack();
    EXPECT_THAT(pressed, ElementsAre("A"));
}

TEST_F(BackButtonTest, OnTheHomeScreenWithNothingToPressTheQuitQuestionOpensElsewhereNothingHappens) {
    // Neither state gets a back button. What tells them apart is that A is the home state here, so
    // the key leads to the quit question on A and to nothing on B.
    AddState(a, 10);
    AddState(b, 10);
    a.Activate(false);
    Settle();
    PressBack();
    EXPECT_EQ(Active(), &states->quitPopup);
    Settle();
    EXPECT_EQ(TextOf(states->quitPopup, "Title"), "Leave Trelvik?");

    // The quit question's close button answers the back key: home again.
    PressBack();
    EXPECT_EQ(Active(), &a);

    b.Activate(false);
    Settle();
    PressBack();
    EXPECT_EQ(Active(), &b) << "another screen without a back button ignores the key";
}

TEST_F(BackButtonTest, OfTwoPressableButtonsOnEqualSortingOrdersTheFirstSubscribedIsPressed) {
    AddState(a, 10, [this](engine::Node& content) {
        for (const char* name : {"First", "Second"}) {
            engine::Node* node = content.CreateChild(name);
            node->Rect().sizeDelta = {100, 100};
            // Two buttons 100 wide, centred at -300 and 300, span -350 to -250 and 250 to 350, so
            // neither covers the other and both can be pressed.
            node->Rect().anchoredPosition = {std::string(name) == "First" ? -300.f : 300.f, 0};
            node->AddComponent<engine::Image>();
            node->AddComponent<engine::Button>().onClick.Subscribe([this, name] { pressed.push_back(name); });
            node->AddComponent<BackButtonObject>();
        }
    });
    a.Activate(false);
    Settle();
    PressBack();
    EXPECT_THAT(pressed, ElementsAre("First"));

    // Subscribing again changes nothing; leaving and coming back re-orders.
    auto* first = NodeOf(a, "First")->GetComponent<BackButtonObject>();
    // First is already in the list, so this must neither add a second entry nor move the one it
    // has.
    backButtons->Subscribe(first);
    // Leaving the list and joining again puts First at the end, so Second is now the earliest
    // entry and answers the next press.
    first->Deactivate();
    first->Activate();
    PressBack();
    EXPECT_THAT(pressed, ElementsAre("First", "Second"));
}

TEST_F(BackButtonTest, AClosedScreensButtonLeavesTheListAndADestroyedOneIsForgotten) {
    AddWithBackButton(a, 10);
    AddWithBackButton(b, 10);
    a.Activate(false);
    Settle();
    b.Activate(false);
    Settle();
    // Unlike a popup, a second screen closes the one before it: opening B takes A's button out of
    // the list.
    ASSERT_EQ(backButtons->SubscribedBackButtons().size(), 1u);
    EXPECT_EQ(backButtons->SubscribedBackButtons().front(), BackButtonOf(b));

    world->Destroy(NodeOf(b, "Button"));
    // Destroy gets a frame to take effect before the list is read.
    world->RunFrame();
    EXPECT_TRUE(backButtons->SubscribedBackButtons().empty());
    PressBack();
    EXPECT_TRUE(pressed.empty());
}

TEST_F(BackButtonTest, ThePressRunsTheButtonsOwnSoundAndActionAsATapWould) {
    AddState(a, 10);
    AddState(b, 10, [](engine::Node& content) {
        // UIButton_Back acts on the button's click, so the return to A and the sound prove that
        // the key went through that click.
        content.Find("Button")->AddComponent<UIButton_Back>();
        content.Find("Button")->AddComponent<BackButtonObject>();
    });
    a.Activate(false);
    Settle();
    b.Activate(false);
    Settle();
    PressBack();
    EXPECT_EQ(Active(), &a);
    world->RunFrame();
    EXPECT_THAT(Played(), ElementsAre("default_button_sound"));
}

}  // namespace
}  // namespace trelvik::testing
