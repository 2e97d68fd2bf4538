/*
 * Checks how a behaviour drives what hangs under its canvas: views are activated and deactivated
 * with the state, listed components are switched on and off, and UIBehaviour::Mapped finds the
 * behaviour from the address of a state. The tests change state with Activate or OnBack, then read
 * counters on the views, enabled flags or the map. Some checks run right after the change and
 * others after Settle(), and the difference matters, because a screen that is leaving is still
 * shown while it slides out.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/ui/behaviours/UIBehaviour_Component.h"
#include "tests/app/ui/UITestSupport.h"

namespace trelvik::testing {
namespace {

using ::testing::ElementsAre;

// Fails on activation with a fixed message, so the crash report can be matched to this view.
class ThrowingView : public UIBehaviourComponent {
public:
    void Activate() override { throw std::runtime_error("the list is broken"); }
};

class PackageView : public UIBehaviour_Component {};

class UIBehaviours : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        AddAll();
    }
};

TEST_F(UIBehaviours, ViewsFollowTheirScreenAndAViewCreatedUnderAnOpenScreenActivatesOnce) {
    RecordingView* view = nullptr;
    PackageView* packageView = nullptr;
    AddState(overlay, 0, [&](engine::Node& content) {
        view = &content.CreateChild("View")->AddComponent<RecordingView>();
        packageView = &content.CreateChild("PackageView")->AddComponent<PackageView>();
    });
    overlay.activeForStates = {&a};
    EXPECT_EQ(view->GetUIBehaviour(), UIBehaviour::Mapped(&overlay));
    EXPECT_EQ(view->activations, 0);

    a.Activate(false);
    EXPECT_TRUE(view->IsActive());
    EXPECT_TRUE(packageView->IsActive());
    EXPECT_EQ(view->activations, 1);

    RecordingView* late = nullptr;
    // The overlay is already open for a, so no state change is coming to activate this view;
    // creating it has to do that, and just once.
    world->Build([&] { late = &ContentOf(overlay)->CreateChild("Late")->AddComponent<RecordingView>(); });
    EXPECT_EQ(late->activations, 1);
    EXPECT_TRUE(late->IsActive());

    // b is not in overlay.activeForStates, so this single change closes the overlay and
    // deactivates both the original view and the late one.
    b.Activate(false);
    EXPECT_FALSE(view->IsActive());
    EXPECT_FALSE(packageView->IsActive());
    EXPECT_EQ(view->deactivations, 1);
    EXPECT_EQ(late->deactivations, 1);
    EXPECT_EQ(view->activations, 1);
}

TEST_F(UIBehaviours, AThrowingViewIsReportedAndTheOtherViewsAndTheChangeGoOn) {
    UIState shop("Shop");
    RecordingView* before = nullptr;
    RecordingView* after = nullptr;
    AddState(shop, 10, [&](engine::Node& content) {
        // The throwing view sits between two recording ones, so the counts show that siblings on
        // both sides of it are reached.
        before = &content.CreateChild("Before")->AddComponent<RecordingView>();
        content.CreateChild("Broken")->AddComponent<ThrowingView>();
        after = &content.CreateChild("After")->AddComponent<RecordingView>();
    });
    a.Activate(false);
    shop.Activate(false);

    EXPECT_EQ(before->activations, 1);
    EXPECT_EQ(after->activations, 1);
    EXPECT_EQ(ui->ActiveState(), &shop);
    EXPECT_TRUE(IsOpen(shop));
    EXPECT_FALSE(IsOpen(a));
    auto reports = crash->Exceptions();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].typeName, "runtime_error");
    EXPECT_THAT(reports[0].message, ::testing::HasSubstr("the list is broken"));
    // shop is a local that dies with this body, and behaviours are mapped by the address of their
    // state, so the world goes first.
    world.reset();
}

TEST_F(UIBehaviours, ListedComponentsAreOnOnlyWhileTheStateIsOpen) {
    auto* switched = CanvasOf(b)->Object().GetComponent<SwitchedComponent>();
    auto* raycaster = CanvasOf(b)->Object().GetComponent<engine::GraphicRaycaster>();
    a.Activate(false);
    b.Activate(false);
    EXPECT_TRUE(switched->Enabled());
    EXPECT_TRUE(raycaster->Enabled());
    // No Settle() follows, so the checks see b while its exit is still running.
    ui->OnBack();
    EXPECT_FALSE(switched->Enabled()) << "off as soon as the screen starts to leave";
    EXPECT_FALSE(raycaster->Enabled());
    EXPECT_TRUE(Shown(b)) << "still sliding out";
}

TEST_F(UIBehaviours, OverlaysReactAfterEveryScreenAndPopupOfTheSameChange) {
    std::vector<std::string> opened;
    // The overlay's behaviour is made before the screen's, and still reacts after it.
    UIState home("Home");
    overlay.activeForStates = {&home};
    auto& overlayBehaviour = AddState(overlay, 0);
    auto& homeBehaviour = AddState(home, 10);
    auto first = overlayBehaviour.OnOpen.SubscribeScoped([&] { opened.push_back("Overlay"); });
    auto second = homeBehaviour.OnOpen.SubscribeScoped([&] { opened.push_back("Home"); });
    a.Activate(false);
    home.Activate(false);
    EXPECT_THAT(opened, ElementsAre("Home", "Overlay"));
    world.reset();
}

TEST_F(UIBehaviours, DestroyingOneBehaviourForgetsOnlyItsOwnState) {
    a.Activate(false);
    world->Destroy(&CanvasOf(b)->Object());
    world->RunFrame();
    EXPECT_EQ(UIBehaviour::Mapped(&b), nullptr);
    // Opening the remaining states in turn proves more than a surviving map entry: their
    // behaviours can still show them.
    for (UIStateBase* state : std::vector<UIStateBase*>{&c, &p1, &p2, &a}) {
        ASSERT_NE(UIBehaviour::Mapped(state), nullptr) << state->Name();
        state->Activate(false);
        Settle();
        EXPECT_TRUE(Shown(*state)) << state->Name();
    }

    // A second behaviour for a state is a designer error: the first keeps the entry.
    UIBehaviour* first = UIBehaviour::Mapped(&c);
    auto& duplicate = AddState(c, 10);
    EXPECT_EQ(UIBehaviour::Mapped(&c), first);
    world->Destroy(&duplicate.Object());
    world->RunFrame();
    EXPECT_EQ(UIBehaviour::Mapped(&c), first) << "the duplicate's end leaves the first's entry";
}

}  // namespace
}  // namespace trelvik::testing
