/*
 * Drives the help item and the ban countdown in a bare World, calling their methods directly and
 * letting simulated time pass between checks. The item's tests tap it, run the world for part or
 * all of its animation, and compare height, arrow and mask with the open or closed state. They
 * share a fixture whose item starts closed. The countdown is fed remaining times by hand through
 * Tick, and a subclass counts how often it acts on expiry.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

#include "app/trust/help/HelpButtons.h"
#include "app/trust/help/UI_HelpPopup.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace trelvik::testing {
namespace {

// One help item as the help popup builds it: a container, an arrow and an
// answer (120 high) under its mask, in a scroll list.
class HelpItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::World>();
        world->Build([&] {
            engine::Node* list = world->CreateObject("List");
            list->Rect().sizeDelta = {800, 400};
            scroll = &list->AddComponent<engine::ScrollRect>();
            scroll->horizontal = false;
            engine::Node* items = list->CreateChild("Items");
            items->Rect().sizeDelta = {800, 2000};
            scroll->SetContent(items);
            engine::Node* node = items->CreateChild("Item");
            node->Rect().sizeDelta = {800, 140};
            arrow = node->CreateChild("Arrow");
            // The arrow's angle and the hidden mask match the closed state, as does the height of
            // 140, so a first tap opens the item.
            arrow->Rect().localRotationZ = UI_HelpItem::kCollapsedAngle;
            mask = node->CreateChild("Mask");
            mask->SetActive(false);
            engine::Node* answer = mask->CreateChild("Answer");
            answer->Rect().sizeDelta = {800, 120};
            item = &node->AddComponent<UI_HelpItem>();
            item->_itemContainer = node->SelfRef();
            item->_arrow = arrow->SelfRef();
            item->_infoTextMask = mask->SelfRef();
            item->_infoTextRect = answer->SelfRef();
            item->_scroll = engine::RefTo(scroll);
            item->_collapsedHeight = 140;
            // The waits in the tests are chosen around this 0.4 s.
            item->_expandDuration = 0.4f;
        });
        HelpItem entry;
        entry.id = 7;
        // The last argument tells whether the item is the last of the list, which decides if
        // opening it scrolls.
        item->SetItem(entry, 0, false);
    }

    float Height() const { return item->_itemContainer.Get()->Rect().sizeDelta.y; }

    std::unique_ptr<engine::World> world;
    engine::ScrollRect* scroll = nullptr;
    engine::Node* arrow = nullptr;
    engine::Node* mask = nullptr;
    UI_HelpItem* item = nullptr;
};

TEST_F(HelpItemTest, ATapOpensTheAnswerAndASecondTapClosesIt) {
    item->OnItemClicked();
    EXPECT_TRUE(item->IsExpanded());
    EXPECT_TRUE(mask->ActiveSelf()) << "the answer shows at once";
    world->RunFor(0.5);
    // The collapsed 140, the answer's 120 and a further 25 make 285.
    EXPECT_FLOAT_EQ(Height(), 140 + 120 + 25);
    EXPECT_FLOAT_EQ(arrow->Rect().localRotationZ, 0);

    item->OnItemClicked();
    EXPECT_FALSE(item->IsExpanded());
    // 0.25 s lies between the arrow's 0.2 s and the item's 0.4 s, so the arrow is done while the
    // item is still closing.
    world->RunFor(0.25);
    EXPECT_FLOAT_EQ(arrow->Rect().localRotationZ, UI_HelpItem::kCollapsedAngle) << "the arrow turns in half the time";
    EXPECT_TRUE(mask->ActiveSelf()) << "hidden only once the item has closed";
    world->RunFor(0.3);
    EXPECT_FLOAT_EQ(Height(), 140);
    EXPECT_FALSE(mask->ActiveSelf());
}

TEST_F(HelpItemTest, AnInstantCollapseActsOnlyOnAnOpenItemAndStopsItsAnimation) {
    // The item is closed here, so this call must change nothing.
    item->CollapseInstant();
    EXPECT_FALSE(mask->ActiveSelf());
    item->OnItemClicked();
    // Two frames leave the expansion under way. The 0.5 s after the collapse would let a surviving
    // animation finish and show itself in the height.
    world->RunFrames(2);
    item->CollapseInstant();
    world->RunFor(0.5);
    EXPECT_FALSE(item->IsExpanded());
    EXPECT_FLOAT_EQ(Height(), 140) << "the killed expansion does not grow it again";
    EXPECT_FALSE(mask->ActiveSelf());
    EXPECT_FLOAT_EQ(arrow->Rect().localRotationZ, UI_HelpItem::kCollapsedAngle);
}

TEST_F(HelpItemTest, OnlyTheLastItemScrollsTheListToItsEnd) {
    for (bool last : {false, true}) {
        // 1 is the top of the list and 0 its end. With 2000 of content in a window of 400 there is
        // room to scroll.
        scroll->SetVerticalNormalizedPosition(1);
        const float before = scroll->VerticalNormalizedPosition();
        // The first pass leaves the item open, so without this the second pass's tap would close
        // it instead of opening it.
        item->CollapseInstant();
        HelpItem entry;
        item->SetItem(entry, 0, last);
        item->OnItemClicked();
        world->RunFor(0.5);
        if (last)
            EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
        else
            EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), before);
    }
}

class CountingCountdown : public UI_CountdownText {
public:
    int expired = 0;

protected:
    void OnExpired() override { ++expired; }
};

TEST(BanCountdown, ShowsTheTimeLeftAndActsOncePerActivation) {
    auto world = std::make_unique<engine::World>();
    CountingCountdown* countdown = nullptr;
    engine::Text* text = nullptr;
    world->Build([&] {
        engine::Node* node = world->CreateObject("Countdown");
        text = &node->AddComponent<engine::Text>();
        countdown = &node->AddComponent<CountingCountdown>();
    });
    using std::chrono::seconds;
    // One day, 2 hours, 3 minutes and 4 seconds, or 93784 s.
    countdown->Tick(seconds(((24 + 2) * 60 + 3) * 60 + 4));
    EXPECT_FALSE(text->text.empty());
    EXPECT_EQ(countdown->expired, 0);
    countdown->Tick(std::nullopt);
    EXPECT_TRUE(text->text.empty()) << "no ban end, no countdown";
    // The screen closes over several frames: the countdown stays active.
    for (int frame = 0; frame < 5; ++frame) countdown->Tick(seconds(-frame));
    // Five ticks, from 0 down to -4 s, count as one expiry.
    EXPECT_EQ(countdown->expired, 1);
    // Switching the object off and on starts a new activation, which allows the expiry to act once
    // more.
    countdown->Object().SetActive(false);
    countdown->Object().SetActive(true);
    countdown->Tick(seconds(0));
    EXPECT_EQ(countdown->expired, 2) << "a new activation counts again";
}

}  // namespace
}  // namespace trelvik::testing
