/*
 * Presses two buttons that navigate backwards and checks which state changes follow and in what
 * order. The fixture records the changes as text, adding "back" for a back navigation, so a test
 * can compare the whole sequence at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/home/UIButton_AttributionErrorTryAgain.h"
#include "app/ui/home/UI_HomeScreenButton.h"
#include "tests/app/ui/UITestSupport.h"

namespace trelvik::testing {
namespace {

using ::testing::ElementsAre;

// The home button and the attribution-error retry on a canvas of their own;
// the state changes are recorded with their back-navigation flag.
class HomeButtons : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        AddAll();
        // The home button's target, hence the "A back" expected at the end of its sequence.
        ui->_homeState = &a;
        world->Build([&] {
            engine::Node* bar = world->CreateObject("Bar");
            bar->AddComponent<engine::Canvas>().sortingOrder = 100;
            home = Add<UI_HomeScreenButton>(*bar, "Home");
            retry = Add<UIButton_AttributionErrorTryAgain>(*bar, "Retry");
        });
        recording = ui->OnStateChange.SubscribeScoped([this](UIStateBase* state, bool onBack, UIStateBase*) {
            changes.push_back(state->Name() + (onBack ? " back" : ""));
        });
    }
    // The subscription goes first because its callback writes into this fixture. The static
    // callback would outlive the test and could keep references to its local variables.
    void TearDown() override {
        recording.Reset();
        UIButton_AttributionErrorTryAgain::OnTryAgain = nullptr;
        UIFixture::TearDown();
    }

    // Returns the Button, not the T, because the tests press it with Invoke.
    template <typename T>
    engine::Button* Add(engine::Node& bar, const std::string& name) {
        engine::Node* node = bar.CreateChild(name);
        auto* button = &node->AddComponent<engine::Button>();
        node->AddComponent<T>();
        return button;
    }

    engine::Button* home = nullptr;
    engine::Button* retry = nullptr;
    std::vector<std::string> changes;
    engine::ScopedSubscription recording;
};

TEST_F(HomeButtons, TheHomeButtonClosesThePopupsThenGoesHomeAsABackNavigation) {
    a.Activate(false);
    b.Activate(false);
    p1.Activate(false);
    p2.Activate(false);
    Settle();
    changes.clear();
    home->Invoke();
    Settle();
    // Closing P2 uncovers P1, which is reported. Closing P1 reports nothing for B, and the next
    // entry is already A.
    EXPECT_THAT(changes, ElementsAre("P1 back", "A back"));
    EXPECT_EQ(ui->ActiveState(), &a);
    EXPECT_FALSE(Shown(p1));
    EXPECT_FALSE(Shown(p2));
}

TEST_F(HomeButtons, TheRetryGoesBackThenCallsItsCallbackOnlyOnce) {
    a.Activate(false);
    b.Activate(false);
    Settle();
    std::vector<std::string> calls;
    UIButton_AttributionErrorTryAgain::OnTryAgain = [&] { calls.push_back(ui->ActiveState()->Name()); };
    retry->Invoke();
    // No frame has run since Invoke, so both the step back and the callback happen within the
    // press itself.
    EXPECT_THAT(calls, ElementsAre("A")) << "called after going back";
    EXPECT_FALSE(UIButton_AttributionErrorTryAgain::OnTryAgain);
    Settle();
    b.Activate(false);
    Settle();
    retry->Invoke();
    EXPECT_THAT(calls, ElementsAre("A"));
    EXPECT_EQ(ui->ActiveState(), &a) << "without a callback it still goes back";
}

}  // namespace
}  // namespace trelvik::testing
