/*
 * Checks what the scroll view diagnostics write to the log. Build sets up a screen of stacked
 * images, CheckForBlockers produces the report, and Count looks for lines by their beginning among
 * those the fixture has collected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/logging/LogUtils.h"
#include "app/ui/diagnostics/ScrollRectDiagnostics.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"

namespace trelvik {
namespace {

// With the anchors in opposite corners and no size difference, the node takes exactly its parent's
// size, so every image covers the screen's centre.
void Stretch(engine::Node& node) {
    node.Rect().anchorMin = {0, 0};
    node.Rect().anchorMax = {1, 1};
    node.Rect().sizeDelta = {0, 0};
}

class ScrollRectDiagnosticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The subscription is made before Build, so lines also holds what the first frame logs.
        // Tests that count only their own report clear it first.
        listening = LogUtils::OnLog().SubscribeScoped([this](const LogData& record) {
            if (record.channel == "UI") lines.push_back(record.GetMessage());
        });
    }

    // A screen canvas with a scroll view holding `graphics` full-screen images.
    void Build(bool withScroll, int graphics) {
        world.Build([&] {
            world.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
            screen = world.CreateObject("Screen");
            screen->AddComponent<engine::Canvas>();
            screen->AddComponent<engine::GraphicRaycaster>();
            engine::Node* view = screen->CreateChild("View");
            Stretch(*view);
            if (withScroll) view->AddComponent<engine::ScrollRect>();
            for (int i = 0; i < graphics; ++i) {
                engine::Node* node = view->CreateChild("Item" + std::to_string(i));
                Stretch(*node);
                node->AddComponent<engine::Image>();
            }
            // Added last, when the view and its images already exist.
            diagnostics = &screen->AddComponent<ScrollRectDiagnostics>();
        });
        world.RunFrame();
    }

    // rfind with position 0 matches at the start of a line only. So "  [" counts listed hits such
    // as "  [0] 'Item11'" but not lines that begin with "[ScrollRectDiag]".
    int Count(const std::string& prefix) const {
        int count = 0;
        for (const auto& line : lines) count += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }

    engine::World world;
    engine::Node* screen = nullptr;
    ScrollRectDiagnostics* diagnostics = nullptr;
    std::vector<std::string> lines;
    // Declared last and so destroyed first: nothing the world logs on its way down reaches lines
    // after it is gone.
    engine::ScopedSubscription listening;
};

// The popup has both a higher sorting order and a raycaster. The report then names it and leaves
// out the line that all is well.
TEST_F(ScrollRectDiagnosticsTest, APopupCanvasWithHitTestingAboveIsAPotentialBlocker) {
    Build(true, 1);
    world.Build([&] {
        engine::Node* popup = world.CreateObject("Popup");
        popup->AddComponent<engine::Canvas>().sortingOrder = 5;
        popup->AddComponent<engine::GraphicRaycaster>();
    });
    lines.clear();
    diagnostics->CheckForBlockers("Home");
    EXPECT_EQ(Count("[ScrollRectDiag] POTENTIAL BLOCKER: Canvas 'Popup' sortingOrder=5, hasRaycaster=true"), 1);
    EXPECT_EQ(Count("[ScrollRectDiag] All monitored components OK"), 0);
    EXPECT_EQ(Count("[ScrollRectDiag] RAYCAST: "), 1) << "the report follows in every case";
}

// Item0 to Item11 lie on top of each other and later siblings are in front, so hit 0 is Item11.
// All 12 are counted, but only entries 0 to 4 get a line.
TEST_F(ScrollRectDiagnosticsTest, TwelveHitsAtTheCentreAreCountedAndTheFirstFiveListed) {
    Build(true, 12);
    lines.clear();
    diagnostics->CheckForBlockers("Home");
    EXPECT_EQ(Count("[ScrollRectDiag] All monitored components OK and no potential blockers found"), 1);
    EXPECT_EQ(Count("[ScrollRectDiag] RAYCAST: 12 hits at screen center:"), 1);
    EXPECT_EQ(Count("  ["), 5);
    EXPECT_EQ(Count("  [0] 'Item11' depth="), 1) << "the topmost first";
}

// Losing and regaining the focus is tried as well as a direct check. The lines are not cleared, so
// the start must have been silent too.
TEST_F(ScrollRectDiagnosticsTest, WithoutAScrollViewItStaysSilent) {
    Build(false, 1);
    world.SetFocus(false);
    world.SetFocus(true);
    diagnostics->CheckForBlockers("Home");
    EXPECT_EQ(Count("[ScrollRectDiag]"), 0);
}

}  // namespace
}  // namespace trelvik
