/*
 * Shows the highlight popup over a screen and checks drawing order, hit testing, the hand and the
 * log. ShowHighlightTutorial takes the element to lift above the darkening and the element the
 * hand points at, which may differ. SetUp puts the targets on screen A and the overlay in popup
 * P1, and hands P1 to the system. Tests call Settle after showing or closing, before they look at
 * the result. Taps are seen through the clicked list, which the targets' buttons fill with their
 * names.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/core/logging/LogUtils.h"
#include "app/ui/tutorial/HighlightTutorialOverlay.h"
#include "app/ui/tutorial/HighlightTutorialSystem.h"
#include "app/ui/tutorial/UI_PulsingHand.h"
#include "app/ui/widgets/UI_Shake.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectUtility.h"
#include "tests/app/ui/UITestSupport.h"

namespace trelvik::testing {
namespace {

// Screen A (order 10) with tappable elements at its top, a list row further
// down, and popup P1 holding the overlay with its hand.
class HighlightTutorialTest : public UIFixture {
protected:
    // The content of both states is described first, then the system is built and given P1, and
    // only then is A activated. A test therefore starts with A settled and the popup not yet asked
    // for.
    void SetUp() override {
        UIFixture::SetUp();
        AddState(a, 10, [&](engine::Node& content) {
            plain = MakeTarget(content, "Plain", {0.25f, 0.92f});
            layered = MakeTarget(content, "Layered", {0.75f, 0.92f});
            list = content.CreateChild("ListContent");
            list->Rect().sizeDelta = {1000, 400};
            list->Rect().anchoredPosition = {0, -700};
            // The row hangs in the middle of the list, so moving the list moves the row without
            // touching the row's own rect.
            row = MakeTarget(*list, "Row", {0.5f, 0.5f});
        });
        AddState(p1, 10, [&](engine::Node& content) {
            engine::Node* hand = content.CreateChild("Hand");
            hand->Rect().sizeDelta = {100, 100};
            // The hand is drawn over the element it points at, so its image must not take the hits
            // meant for that element.
            hand->AddComponent<engine::Image>().raycastTarget = false;
            pulsing = &hand->AddComponent<UI_PulsingHand>();
            content.AddComponent<HighlightTutorialOverlay>()._pulsingHand = engine::RefTo(pulsing);
        });
        world->Build([&] {
            system = &world->CreateObject("HighlightTutorialSystem")->AddComponent<HighlightTutorialSystem>();
            system->_highlightTutorialPopup = &p1;
        });
        a.Activate(false);
        Settle();
    }

    // Anchors the target at one point of its parent, given as a fraction of the parent's size:
    // {0.25, 0.92} is a quarter across and near the top. The image gives the button something to
    // be hit on.
    engine::Node* MakeTarget(engine::Node& parent, const std::string& name, engine::Vector2 anchor) {
        engine::Node* node = parent.CreateChild(name);
        node->Rect().anchorMin = anchor;
        node->Rect().anchorMax = anchor;
        node->Rect().sizeDelta = {200, 120};
        node->AddComponent<engine::Image>();
        node->AddComponent<engine::Button>().onClick.Subscribe([this, node] { clicked.push_back(node->Name()); });
        return node;
    }

    // The first hit is the topmost one, so comparing it with a node tells whether that node is
    // covered at its centre. Null means that nothing was hit.
    engine::Node* FirstHitAt(const engine::Node& node) {
        auto hits = engine::EventSystem::Current(*world)->RaycastAll(engine::RectUtility::WorldCenter(node));
        return hits.empty() ? nullptr : hits.front().node;
    }

    // Leaves by the back action, as a user would, rather than by telling the system to hide.
    void Close() {
        ui->OnBack();
        Settle();
    }

    HighlightTutorialSystem* system = nullptr;
    UI_PulsingHand* pulsing = nullptr;
    engine::Node* plain = nullptr;
    engine::Node* layered = nullptr;
    engine::Node* list = nullptr;
    engine::Node* row = nullptr;
    // Names in the order of the taps, so a test can check both which button answered and how
    // often.
    std::vector<std::string> clicked;
};

// What the element has of its own, and what it has again after the overlay.
struct OwnParts {
    const char* name;
    bool canvas;
    bool raycaster;
};

// Runs the same test for each set of parts the element may own beforehand.
class HighlightLiftTest : public HighlightTutorialTest, public ::testing::WithParamInterface<OwnParts> {};

TEST_P(HighlightLiftTest, TheElementIsLiftedAboveTheDarkeningWhileShownAndPutBackAfter) {
    const OwnParts own = GetParam();
    // Order 3 without override differs from what the overlay sets, so the checks after closing can
    // tell restored values from leftover ones.
    if (own.canvas) {
        auto& layer = layered->AddComponent<engine::Canvas>();
        layer.sortingOrder = 3;
        layer.overrideSorting = false;
    }
    if (own.raycaster) layered->AddComponent<engine::GraphicRaycaster>();
    world->RunFrame();
    // Noted before the show, and null where the element has no such part. Comparing with them
    // after closing covers both outcomes: an own part must still be there, and an added one must
    // be gone.
    auto* ownLayer = layered->GetComponent<engine::Canvas>();
    auto* ownRaycaster = layered->GetComponent<engine::GraphicRaycaster>();

    system->ShowHighlightTutorial(layered, layered);
    Settle();
    ASSERT_TRUE(system->IsShowing());
    // The popup is expected three above the screen. With A at 10 the popup is at 13, the lifted
    // element at 14 and the overlay at 15.
    const int popupOrder = OrderOf(a) + 3;
    auto* layer = layered->GetComponent<engine::Canvas>();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layered->GetComponents<engine::Canvas>().size(), 1u);
    if (own.canvas) {
        EXPECT_EQ(layer, ownLayer) << "its own layer is used";
    }
    EXPECT_TRUE(layer->overrideSorting);
    EXPECT_EQ(layer->sortingOrder, popupOrder + 1);
    EXPECT_EQ(OrderOf(p1), popupOrder + 2) << "the overlay (the hand) goes just above the element";
    // Exactly one in each case: added where the element had none, reused where it had its own.
    EXPECT_EQ(layered->GetComponents<engine::GraphicRaycaster>().size(), 1u);
    EXPECT_EQ(FirstHitAt(*layered), layered) << "above the popup fader";
    engine::EventSystem::Current(*world)->TapNode(*layered);
    EXPECT_THAT(clicked, ::testing::ElementsAre("Layered")) << "tappable through the darkening";
    EXPECT_NE(FirstHitAt(*plain), plain) << "the other elements stay beneath the darkening";

    // A frame follows the close, so that the parts are compared once their removal has had time to
    // take effect.
    Close();
    world->RunFrame();
    EXPECT_FALSE(system->IsShowing());
    EXPECT_EQ(layered->GetComponent<engine::Canvas>(), ownLayer);
    EXPECT_EQ(layered->GetComponent<engine::GraphicRaycaster>(), ownRaycaster);
    if (own.canvas) {
        EXPECT_FALSE(ownLayer->overrideSorting);
        EXPECT_EQ(ownLayer->sortingOrder, 3);
    }
    EXPECT_EQ(OrderOf(p1), popupOrder) << "the overlay's layer has its order back";
}

// The name becomes the suffix of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Elements, HighlightLiftTest,
                         ::testing::Values(OwnParts{"NoLayer", false, false}, OwnParts{"OwnLayer", true, false},
                                           OwnParts{"OwnLayerAndHitTesting", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HighlightTutorialTest, WithAnEmptySlotThePopupShowsWithoutHighlightAndSaysWhy) {
    LogUtils::ClearChannels();
    std::vector<std::string> errors;
    // The subscription lasts as long as this variable. It is declared after the vector, so it ends
    // first and the handler cannot write into a destroyed vector.
    auto recording = LogUtils::OnLog().SubscribeScoped([&](const LogData& record) {
        if (record.severity == LogSeverity::Error) errors.push_back(record.GetMessage());
    });
    system->ShowHighlightTutorial(nullptr, nullptr);
    Settle();
    EXPECT_TRUE(IsOpen(p1));
    EXPECT_FALSE(system->IsShowing());
    EXPECT_THAT(errors, ::testing::ElementsAre("No target reference set for highlighted tutorial element"));
    EXPECT_NE(FirstHitAt(*plain), plain) << "everything lies beneath the darkening";
}

TEST_F(HighlightTutorialTest, ASecondShowWhileOneShowsIsIgnored) {
    system->ShowHighlightTutorial(plain, plain);
    Settle();
    system->ShowHighlightTutorial(layered, layered);
    Settle();
    // Checked in three places: the system's reference and the overlay still hold the first
    // element, and the second was given no layer.
    EXPECT_EQ(system->HighlightedElementReference()->Get(), plain);
    EXPECT_EQ(ContentOf(p1)->GetComponent<HighlightTutorialOverlay>()->HighlightedElement(), plain);
    EXPECT_EQ(layered->GetComponent<engine::Canvas>(), nullptr);
}

TEST_F(HighlightTutorialTest, TheHandFollowsItsTargetAsTheListMovesAndPulsesUntilTheOverlayCloses) {
    // The lifted element and the hand's target differ here, which shows that the hand goes by the
    // second argument.
    system->ShowHighlightTutorial(plain, row);
    Settle();
    engine::Node& hand = pulsing->Object();
    auto expectOnRow = [&](const char* when) {
        const auto handCentre = engine::RectUtility::WorldCenter(hand);
        const auto rowCentre = engine::RectUtility::WorldCenter(*row);
        EXPECT_NEAR(handCentre.x, rowCentre.x, 0.01f) << when;
        EXPECT_NEAR(handCentre.y, rowCentre.y, 0.01f) << when;
    };
    expectOnRow("at rest");
    // Only the list moves. One frame must be enough for the hand to catch up with the row.
    list->Rect().anchoredPosition.y += 300;
    world->RunFrame();
    expectOnRow("after the list scrolled");

    EXPECT_TRUE(pulsing->IsPulsing());
    // Starts at the resting scale of 1 and keeps the largest scale seen. A pulse is sampled once a
    // frame and may peak between two samples, hence the tolerance below.
    float top = 1;
    for (int frame = 0; frame < 60; ++frame) {
        world->RunFrame();
        top = std::max(top, hand.Rect().localScale.x);
    }
    EXPECT_NEAR(top, pulsing->_pulseScale, 0.01f) << "the top of a pulse";
    Close();
    EXPECT_FALSE(pulsing->IsPulsing());
    // The scale must be exactly 1 again, wherever in a pulse the overlay was closed.
    EXPECT_EQ(hand.Rect().localScale.x, 1.f);
}

TEST_F(HighlightTutorialTest, ShakeElementShakesWhatCanShakeAndWarnsAboutTheRest) {
    LogUtils::ClearChannels();
    std::vector<std::string> warnings;
    auto recording = LogUtils::OnLog().SubscribeScoped([&](const LogData& record) {
        if (record.severity == LogSeverity::Warning) warnings.push_back(record.channel + ": " + record.GetMessage());
    });
    auto& shake = plain->AddComponent<UI_Shake>();
    system->ShakeElement(plain);
    EXPECT_TRUE(shake.IsShaking());
    system->ShakeElement(layered);
    // A null element is passed over silently: the list below holds the one warning about Layered
    // and nothing for this call.
    system->ShakeElement(nullptr);
    EXPECT_THAT(warnings,
                ::testing::ElementsAre("UI: [HighlightTutorialSystem] No UI_Shake component found on Layered"));
}

}  // namespace
}  // namespace trelvik::testing
