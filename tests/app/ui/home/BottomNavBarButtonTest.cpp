/*
 * Drives the buttons of a navigation bar through screen and popup changes and checks when they
 * light up, when they animate and when they keep their look. The base fixture builds two plain
 * buttons. The tests open states, let frames pass, activate the buttons and read colours, scale
 * and position back through one shared check. That check fits only a finished look, so it comes
 * after a settling wait or straight after an activation. A derived fixture adds a button whose
 * state depends on conditions, and one long test follows that choice step by step.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ui/home/UI_BottomNavBarButton.h"
#include "app/ui/home/UI_ConditionalBottomNavBarButton.h"
#include "engine/ui/ScreenText.h"
#include "tests/app/ui/UITestSupport.h"
#include "tests/app/ui/conditions/FakeCondition.h"

namespace trelvik::testing {
namespace {

// The look check compares only the red channel, so these two colours must differ in red, here 1
// against 0.5.
constexpr engine::Color kActive{1, 1, 1, 1};
constexpr engine::Color kInactive{0.5f, 0.5f, 0.5f, 1};

// A navigation bar of its own canvas, always drawn, with a button for
// screen A and one for screen B. The buttons are activated by the test, as
// the bar's screen would activate them.
class BottomNavBar : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        AddAll();
        world->Build([&] {
            engine::Node* bar = world->CreateObject("NavBar");
            bar->AddComponent<engine::Canvas>().sortingOrder = 100;
            bar->AddComponent<engine::GraphicRaycaster>();
            forA = &AddButton(*bar, "ButtonA", a, -200);
            forB = &AddButton(*bar, "ButtonB", b, 200);
        });
    }

    // Both button types go through the same wiring, so T needs the fields of the plain button. The
    // state is kept by address and must outlive the button. Since the caller runs this inside a
    // Build call, the fields are filled before that call returns.
    template <typename T = UI_BottomNavBarButton>
    T& AddButton(engine::Node& bar, const std::string& name, UIState& state, float x) {
        engine::Node* node = bar.CreateChild(name);
        node->Rect().anchoredPosition = {x, -900};
        node->Rect().sizeDelta = {200, 150};
        node->AddComponent<engine::Image>();
        node->AddComponent<engine::Button>();
        engine::Node* icon = node->CreateChild("Icon");
        auto& image = icon->AddComponent<engine::Image>();
        image.sprite = "icon_" + name;
        auto& label = node->CreateChild("Label")->AddComponent<engine::Text>();
        // The state's name becomes the label, which is why the screen text test can look for "A"
        // and "B".
        label.text = state.Name();
        auto& button = node->AddComponent<T>();
        button._activeState = &state;
        button._icon = engine::RefTo(&image);
        button._text = engine::RefTo(&label);
        button._activeColor = kActive;
        button._inactiveColor = kInactive;
        // Long enough that an animation is still running one frame after a change, which the
        // IsAnimating checks after a single RunFrame depend on.
        button._transitionDuration = 0.2f;
        button._selectedIconScale = 1.5f;
        button._selectedIconPos = {0, 20};
        button._normalIconPos = {0, 0};
        return button;
    }

    // Expects the end values given in AddButton: scale 1.5 and height 20 when selected, 1 and 0
    // when not. Values halfway through an animation would match neither set. The button's name
    // goes into the message because the same lines serve several buttons.
    static void ExpectLook(UI_BottomNavBarButton& button, bool selected) {
        const auto& icon = *button._icon.Get();
        const auto& rect = icon.Object().Rect();
        const std::string name = button.Object().Name();
        EXPECT_EQ(button.IsShownSelected(), selected) << name;
        EXPECT_FLOAT_EQ(icon.color.r, selected ? kActive.r : kInactive.r) << name;
        EXPECT_FLOAT_EQ(button._text.Get()->color.r, selected ? kActive.r : kInactive.r) << name;
        EXPECT_FLOAT_EQ(rect.localScale.x, selected ? 1.5f : 1.f) << name;
        EXPECT_FLOAT_EQ(rect.anchoredPosition.y, selected ? 20.f : 0.f) << name;
    }

    UI_BottomNavBarButton* forA = nullptr;
    UI_BottomNavBarButton* forB = nullptr;
};

TEST_F(BottomNavBar, APopupLeavesTheScreensButtonLitAndAnotherScreenAnimatesBothButtons) {
    a.Activate(false);
    Settle();
    // Activation applies the look at once: the checks below follow without a frame in between.
    forA->Activate();
    forB->Activate();
    ExpectLook(*forA, true);
    ExpectLook(*forB, false);

    p1.Activate(false);
    // Only one frame runs here. After a full Settle an animation wrongly started by the popup
    // would be over and go unnoticed.
    world->RunFrame();
    EXPECT_FALSE(forA->IsAnimating());
    EXPECT_FALSE(forB->IsAnimating());
    Settle();
    ExpectLook(*forA, true);
    ExpectLook(*forB, false);

    ui->OnBack();
    Settle();
    ExpectLook(*forA, true);

    b.Activate(false);
    world->RunFrame();
    EXPECT_TRUE(forA->IsAnimating());
    EXPECT_TRUE(forB->IsAnimating());
    Settle();
    EXPECT_FALSE(forA->IsAnimating());
    ExpectLook(*forA, false);
    ExpectLook(*forB, true);
}

TEST_F(BottomNavBar, AChangeThatKeepsTheSelectionStartsNoAnimation) {
    a.Activate(false);
    Settle();
    forA->Activate();
    forB->Activate();
    // Going from A to C changes the selection of A's button only. B's button compares unselected
    // with unselected, so it has nothing to animate.
    c.Activate(false);
    world->RunFrame();
    EXPECT_TRUE(forA->IsAnimating()) << "A's button goes out";
    EXPECT_FALSE(forB->IsAnimating()) << "B's button was and stays unlit";
    Settle();
    ExpectLook(*forB, false);
}

// A button switched on while a popup stands over its screen shows the screen
// beneath, as it does on state changes.
TEST_F(BottomNavBar, AButtonActivatedUnderAPopupComparesWithTheScreenBeneath) {
    a.Activate(false);
    p1.Activate(false);
    Settle();
    forA->Activate();
    forB->Activate();
    ExpectLook(*forA, true);
    ExpectLook(*forB, false);
}

TEST_F(BottomNavBar, ADeactivatedButtonNoLongerFollowsTheStates) {
    a.Activate(false);
    Settle();
    forA->Activate();
    forA->Deactivate();
    b.Activate(false);
    Settle();
    // B is open by now, yet the flag still holds its value from before Deactivate. The next
    // Activate compares afresh and drops the selection without an animation.
    EXPECT_TRUE(forA->IsShownSelected());
    forA->Activate();
    ExpectLook(*forA, false);
}

TEST_F(BottomNavBar, TheScreenTextMarksTheLitButtonSelected) {
    a.Activate(false);
    Settle();
    forA->Activate();
    forB->Activate();
    const std::string screen = engine::ScreenText::Render(*world);
    EXPECT_NE(screen.find("Button #" + std::to_string(forA->Object().Id()) + " \"A\" [selected]\n"),
              std::string::npos)
        << screen;
    // The newline right after the label matters: a "[selected]" mark on B's line would break the
    // match.
    EXPECT_NE(screen.find("Button #" + std::to_string(forB->Object().Id()) + " \"B\"\n"), std::string::npos)
        << screen;
}

// A button for C by default, for B while its condition is met; a second pair
// names an inactive condition and is never chosen.
class ConditionalNavBar : public BottomNavBar {
protected:
    void SetUp() override {
        BottomNavBar::SetUp();
        // The condition itself is met, so only this flag can keep its pair from being chosen.
        inactive.active = false;
        world->Build([&] {
            conditional = &AddButton<UI_ConditionalBottomNavBarButton>(*world->CreateObject("Bar2"), "ButtonC", c, 0);
            conditional->_defaultState = &c;
            // Order counts. The inactive pair for A stands before the one for B, so getting B
            // shows that the first pair was passed over.
            conditional->_conditionUIStatePairs = {
                {&inactive, true, ButtonActionType::UIState, &a, {}},
                {&forBState, true, ButtonActionType::UIState, &b, {}},
            };
        });
    }

    FakeCondition forBState{true};
    FakeCondition inactive{true};
    UI_ConditionalBottomNavBarButton* conditional = nullptr;
};

TEST_F(ConditionalNavBar, TheStateComesFromTheFirstActiveMatchingPairAndTheLookFollowsAtTheNextChange) {
    EXPECT_EQ(forBState.inits, 0) << "the conditions are held from the first frame";
    world->RunFrame();
    EXPECT_EQ(forBState.inits, 1);
    EXPECT_EQ(inactive.inits, 1);

    b.Activate(false);
    Settle();
    conditional->Activate();
    EXPECT_EQ(conditional->ActiveState(), &b) << "the inactive condition's pair is skipped";
    EXPECT_TRUE(conditional->IsShownSelected());

    // No pair matches any more, so ActiveState falls back to C at once, while the look still dates
    // from B.
    forBState.Set(false);
    EXPECT_EQ(conditional->ActiveState(), &c);
    EXPECT_TRUE(conditional->IsShownSelected()) << "a condition change alone does not redraw";
    p1.Activate(false);
    Settle();
    EXPECT_TRUE(conditional->IsShownSelected()) << "a popup is no state change for the bar";
    a.Activate(false);
    world->RunFrame();
    EXPECT_TRUE(conditional->IsAnimating()) << "standing for C now, it goes out as A opens";
    Settle();
    EXPECT_FALSE(conditional->IsShownSelected());
    c.Activate(false);
    Settle();
    EXPECT_TRUE(conditional->IsShownSelected());

    // The conditions belong to the fixture and are still alive here, so their counters can show
    // that the button released each of them once.
    world->DestroyImmediate(&conditional->Object());
    EXPECT_EQ(forBState.destroys, 1);
    EXPECT_EQ(inactive.destroys, 1);
}

}  // namespace
}  // namespace trelvik::testing
