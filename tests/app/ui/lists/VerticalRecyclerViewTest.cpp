/*
 * Checks which rows a recycling list keeps alive as its content scrolls past a 450-high viewport,
 * by default with 100 rows of 100 each. A concrete recycler supplies the geometry, the index check
 * and the pooling, while its base class decides when to ask for a row or give one back. The
 * fixture builds the list in a fresh world but leaves Initialize to the tests, so a test can
 * change the row data first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/lists/ScrollElementBase.h"
#include "app/ui/lists/VerticalRecyclerView.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"

namespace trelvik::testing {
namespace {

using engine::Node;

class Row : public ScrollElementBase {};

// Rows of equal height hanging from the content's top, kept in a free list;
// it records every element made and released.
class RowRecycler : public VerticalRecyclerView<Row> {
public:
    int rows = 100;
    float rowHeight = 100;
    // Puts every row at the top with no height: geometry that never fills the window.
    bool brokenGeometry = false;
    // Counts rows handed out, reused ones included, so made minus released is the number of rows
    // alive now.
    int made = 0;
    int released = 0;

    // The indices come in the order of Elements(), and the tests compare them as ordered lists, so
    // the live rows have to stay sorted from top to bottom.
    std::vector<int> Indices() const {
        std::vector<int> indices;
        for (Row* row : Elements()) indices.push_back(row->Index);
        return indices;
    }
    using VerticalRecyclerView::kMaxChangesPerRefresh;

protected:
    float CalculateContentHeight() override { return rows * rowHeight; }
    Row* GetElement(int index) override {
        Row* row = nullptr;
        if (!_free.empty()) {
            // A pooled node keeps its parent, anchors and pivot from its first use; only the
            // active flag, index, size and position are set anew.
            row = _free.back();
            _free.pop_back();
            row->Object().SetActive(true);
        } else {
            Node* node = Content()->CreateChild("Row");
            node->Rect().anchorMin = {0, 1};
            node->Rect().anchorMax = {1, 1};
            node->Rect().pivot = {0.5f, 1};
            row = &node->AddComponent<Row>();
        }
        ++made;
        row->SetIndex(index);
        row->Object().Rect().sizeDelta = {0, brokenGeometry ? 0 : rowHeight};
        // Anchors and pivot sit at the top edge and y points up, so row 3 goes to -300 and covers
        // 300 to 400 below the content's top.
        row->Object().Rect().anchoredPosition = {0, brokenGeometry ? 0 : -index * rowHeight};
        return row;
    }
    void ReleaseElement(Row* row) override {
        ++released;
        row->Object().SetActive(false);
        _free.push_back(row);
    }
    // With broken geometry every index from 0 up is valid, so the end of the data cannot stop the
    // base class from asking for more rows.
    bool IsIndexValid(int index) override { return index >= 0 && (brokenGeometry || index < rows); }

private:
    std::vector<Row*> _free;
};

// A 450-high viewport over rows of 100.
class VerticalRecyclerViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::Of(world).SetSize(1000, 2000);
        world.Build([&] {
            Node* canvas = world.CreateObject("Canvas");
            canvas->AddComponent<engine::Canvas>();
            Node* view = canvas->CreateChild("List");
            view->Rect().sizeDelta = {600, 450};
            scroll = &view->AddComponent<engine::ScrollRect>();
            Node* content = view->CreateChild("Content");
            content->Rect().anchorMin = {0, 1};
            content->Rect().anchorMax = {1, 1};
            content->Rect().pivot = {0.5f, 1};
            content->Rect().sizeDelta = {0, 0};
            scroll->SetContent(content);
            recycler = &view->AddComponent<RowRecycler>();
        });
        world.RunFrame();
    }

    // Scrolls to the content position s (0 at the top), as a drag would.
    void ScrollTo(float s) { scroll->ScrollBy({0, s - scroll->Content()->Rect().anchoredPosition.y}); }

    static std::vector<int> Range(int from, int to) {
        std::vector<int> indices;
        for (int i = from; i <= to; ++i) indices.push_back(i);
        return indices;
    }

    engine::World world;
    engine::ScrollRect* scroll = nullptr;
    RowRecycler* recycler = nullptr;
};

TEST_F(VerticalRecyclerViewTest, NothingHappensBeforeInitialize) {
    ScrollTo(250);
    EXPECT_TRUE(recycler->Elements().empty());
    EXPECT_EQ(recycler->made, 0);
}

struct WindowCase {
    std::string name;
    float scrolledTo;
    std::vector<int> alive;
};

class RecyclerWindowTest : public VerticalRecyclerViewTest, public ::testing::WithParamInterface<WindowCase> {};

// The upper edge of the window counts as a meeting and the lower one does not: at 300 the window
// spans 300 to 750 and row 2, ending at 300, stays, while at 250 it spans 250 to 700 and row 7,
// starting at 700, is not made. The furthest position is 10000 - 450 = 9550, so a scroll to 20000
// ends there too.
TEST_P(RecyclerWindowTest, KeepsAliveExactlyTheRowsThatMeetTheViewport) {
    recycler->Initialize();
    EXPECT_FLOAT_EQ(scroll->Content()->Rect().sizeDelta.y, 10000) << "the content covers all rows";
    ScrollTo(GetParam().scrolledTo);
    EXPECT_EQ(recycler->Indices(), GetParam().alive);
    // A row dropped without ReleaseElement would upset this count even when the indices look
    // right.
    EXPECT_EQ(recycler->made - recycler->released, static_cast<int>(GetParam().alive.size()));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Positions, RecyclerWindowTest,
    ::testing::Values(
        WindowCase{"AtTheTop",                      0,     {0, 1, 2, 3, 4}},
        WindowCase{"Scrolled250",                   250,   {2, 3, 4, 5, 6}},
        WindowCase{"ARowEndingAtTheWindowTopStays", 300,   {2, 3, 4, 5, 6, 7}},
        WindowCase{"HalfwayDown",                   5025,  {50, 51, 52, 53, 54}},
        WindowCase{"AtTheEnd",                      9550,  {95, 96, 97, 98, 99}},
        WindowCase{"PastTheEndStopsAtTheEnd",       20000, {95, 96, 97, 98, 99}}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });
// clang-format on

TEST_F(VerticalRecyclerViewTest, ScrollingBackUpBringsTheTopRowsBack) {
    recycler->Initialize();
    ScrollTo(9550);
    ScrollTo(250);
    EXPECT_EQ(recycler->Indices(), Range(2, 6));
    ScrollTo(0);
    EXPECT_EQ(recycler->Indices(), Range(0, 4));
}

TEST_F(VerticalRecyclerViewTest, EmptyDataLeavesNoElements) {
    // With no rows the content height is 0 and even index 0 is invalid, so GetElement must not be
    // called at all.
    recycler->rows = 0;
    recycler->Initialize();
    EXPECT_TRUE(recycler->Elements().empty());
    EXPECT_EQ(recycler->made, 0);
    ScrollTo(250);
    EXPECT_TRUE(recycler->Elements().empty());
}

TEST_F(VerticalRecyclerViewTest, InitializeAgainReleasesEverythingAndStartsAtTheTop) {
    recycler->Initialize();
    ScrollTo(5025);
    recycler->rows = 3;
    // Scrolling has released rows already, so the count starts from here.
    const int releasedBefore = recycler->released;
    recycler->Initialize();
    EXPECT_EQ(recycler->released - releasedBefore, 5) << "all five live rows released";
    EXPECT_FLOAT_EQ(scroll->Content()->Rect().anchoredPosition.y, 0);
    EXPECT_FLOAT_EQ(scroll->Content()->Rect().sizeDelta.y, 300);
    EXPECT_EQ(recycler->Indices(), Range(0, 2));
}

TEST_F(VerticalRecyclerViewTest, GeometryThatNeverFillsTheWindowStopsAtTheChangeCap) {
    recycler->brokenGeometry = true;
    recycler->Initialize();
    // Rows of no height leave the window unfilled however many are added, so the cap is what ends
    // the filling.
    EXPECT_EQ(static_cast<int>(recycler->Elements().size()), RowRecycler::kMaxChangesPerRefresh);
}

TEST_F(VerticalRecyclerViewTest, DeactivationStopsAFling) {
    recycler->Initialize();
    scroll->velocity = {0, 800};
    recycler->Deactivate();
    EXPECT_EQ(scroll->velocity, (engine::Vector2{0, 0}));
}

}  // namespace
}  // namespace trelvik::testing
