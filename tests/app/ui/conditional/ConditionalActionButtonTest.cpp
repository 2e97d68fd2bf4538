/*
 * Checks a button that looks through a list of condition pairs and either opens a UI state or runs
 * callbacks, with a default state when no pair applies. AddButton() builds it on the open screen
 * and runs one frame, because the button takes up its conditions in its first frame and not when
 * it is created. The tests then change the fakes, tap, and let the screens settle before reading
 * which state is active. Others follow the back-navigation flag, the tap sound and the release of
 * the conditions on destruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/conditional/UIButton_ConditionalAction.h"
#include "engine/ui/EventSystem.h"
#include "tests/app/ui/ScreensTestSupport.h"
#include "tests/app/ui/conditions/FakeCondition.h"

namespace trelvik::testing {
namespace {

// Screen A open with a conditional button on it.
class ConditionalActionButton : public ScreensFixture, public FakeConditions {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        AddAll();
        a.Activate(false);
        Settle();
    }

    // wire runs inside the build callback, so the pairs and the default state are in place before
    // the first frame reads them. The world owns the returned button.
    UIButton_ConditionalAction& AddButton(const std::function<void(UIButton_ConditionalAction&)>& wire) {
        UIButton_ConditionalAction* made = nullptr;
        world->Build([&] {
            engine::Node* node = ContentOf(a)->CreateChild("Conditional");
            node->Rect().sizeDelta = {200, 100};
            node->Rect().anchoredPosition = {0, 400};
            node->AddComponent<engine::Image>();
            node->AddComponent<engine::Button>();
            made = &node->AddComponent<UIButton_ConditionalAction>();
            wire(*made);
        });
        world->RunFrame();  // its first frame: Start
        return *made;
    }

    // Goes through the event system, so the whole path of a tap is covered and not just the
    // button's click callback.
    void Tap(UIButton_ConditionalAction& button) {
        engine::EventSystem::Current(*world)->TapNode(button.Object());
    }
};

TEST_F(ConditionalActionButton, TheFirstActiveMatchingPairChoosesTheTarget) {
    FakeCondition& inactive = Fake(true);
    inactive.active = false;
    FakeCondition& unmet = Fake(false);
    FakeCondition& met = Fake(true);
    auto& button = AddButton([&](UIButton_ConditionalAction& b) {
        // The lambda's parameter b hides the fixture's screen b, hence this->b for the screen.
        b._defaultState = &this->b;
        // The first pair matches but its condition is inactive, the second is active but unmet, so
        // the third decides and gives p1.
        b._conditionUIStatePairs = {{&inactive, true, ButtonActionType::UIState, &c, {}},
                                    {&unmet, true, ButtonActionType::UIState, &c, {}},
                                    {&met, true, ButtonActionType::UIState, &p1, {}}};
    });
    EXPECT_EQ(button.ActiveState(), &p1);
    EXPECT_EQ(button.ActiveEvent(), nullptr);

    // Now no active pair matches. No frame is run before the next check, so the answer has to
    // follow the change at once.
    met.Set(false);
    EXPECT_EQ(button.ActiveState(), &this->b) << "the inactive pair is skipped: the default state";
    Tap(button);
    Settle();
    EXPECT_EQ(ui->ActiveState(), &this->b);
}

TEST_F(ConditionalActionButton, ACustomActionRunsInPlaceOfAState) {
    FakeCondition& met = Fake(true);
    int ran = 0;
    auto& button = AddButton([&](UIButton_ConditionalAction& b) {
        b._defaultState = &this->b;
        // The pair also names state c, but its type is CustomAction, so c must be ignored. Both
        // callbacks run on one tap, which makes ran 2, and screen a stays open.
        b._conditionUIStatePairs = {{&met, true, ButtonActionType::CustomAction, &c, {[&] { ++ran; }, [&] { ++ran; }}}};
    });
    EXPECT_EQ(button.ActiveState(), nullptr);
    ASSERT_NE(button.ActiveEvent(), nullptr);
    Tap(button);
    Settle();
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(ui->ActiveState(), &a);
}

TEST_F(ConditionalActionButton, WithNothingToDoATapStillSoundsAsATabSwitchAndDoesNothing) {
    FakeCondition& met = Fake(true);
    auto& button = AddButton([&](UIButton_ConditionalAction& b) {
        // The pair matches but carries no callbacks, and there is no default state to fall back
        // on.
        b._conditionUIStatePairs = {{&met, true, ButtonActionType::CustomAction, nullptr, {}}};
    });
    EXPECT_EQ(button.GetButtonSoundId(), "tab_switch_sound");
    Tap(button);
    // back() on an empty list is undefined behaviour, so the test has to stop here if no clip was
    // requested.
    ASSERT_FALSE(audio->RequestedClips().empty());
    EXPECT_EQ(audio->RequestedClips().back().id, "tab_switch_sound");
    Settle();
    EXPECT_EQ(ui->ActiveState(), &a);
}

// A state that notes the back-navigation flag it was opened with.
class FlagNotingState : public UIState {
public:
    using UIState::UIState;
    void Activate(bool isBackNavigation) override {
        flags.push_back(isBackNavigation);
        UIState::Activate(isBackNavigation);
    }
    std::vector<bool> flags;
};

TEST_F(ConditionalActionButton, OpensItsStateWithItsBackNavigationFlag) {
    for (bool onBack : {false, true}) {
        FlagNotingState target("Target");
        auto& button = AddButton([&](UIButton_ConditionalAction& btn) {
            btn._defaultState = &target;
            btn._onBack = onBack;
        });
        button.Object().GetComponent<engine::Button>()->Invoke();
        // Comparing the whole list also shows that one click opens the state exactly once.
        EXPECT_EQ(target.flags, std::vector<bool>{onBack});
        // The button points to target, which is local to this pass of the loop, so the button has
        // to go before target does.
        world->DestroyImmediate(&button.Object());
    }
}

TEST_F(ConditionalActionButton, HoldsItsConditionsFromItsFirstFrameUntilItIsDestroyed) {
    FakeCondition& met = Fake(true);
    UIButton_ConditionalAction* made = nullptr;
    // Built by hand instead of with AddButton(), which would already have run the first frame and
    // hidden the stage where inits is still 0. The second pair has no condition and must not
    // disturb the first.
    world->Build([&] {
        engine::Node* node = ContentOf(a)->CreateChild("Conditional");
        node->AddComponent<engine::Button>();
        made = &node->AddComponent<UIButton_ConditionalAction>();
        made->_conditionUIStatePairs = {{&met, true, ButtonActionType::UIState, &c, {}}, {nullptr, true}};
    });
    EXPECT_EQ(met.inits, 0) << "not at creation";
    world->RunFrame();
    EXPECT_EQ(met.inits, 1);
    EXPECT_EQ(made->ActiveState(), &c);
    // Destroy() is followed by a frame so that the removal has been carried out before the counts
    // are read.
    world->Destroy(&made->Object());
    world->RunFrame();
    EXPECT_EQ(met.destroys, 1);
    EXPECT_EQ(met.OnChanged.ListenerCount(), 0u);
}

}  // namespace
}  // namespace trelvik::testing
