// The trust screen's views on their own: the stars and the rating reveal,
// the review cards' dates, the carousel's order and drags, and the remote
// switch.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/core/logging/LogUtils.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/utils/TimeUtility.h"
#include "app/trust/TrustSystem.h"
#include "app/trust/screen/UI_Rating.h"
#include "app/trust/screen/UI_RatingStars.h"
#include "app/trust/screen/UI_RemoteTrustSettingDependent.h"
#include "app/trust/screen/UI_Review.h"
#include "app/trust/screen/UI_ReviewScroll.h"
#include "app/ui/localization/LocalizedDate.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace trelvik {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Every test gets a fresh World with one TrustSystem in it. The Make helpers build the views by
// hand and fill their reference fields directly. What the TrustSystem channel logs meanwhile is
// gathered in lines, so a test can look for a warning.
class TrustScreenViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::World>(engine::WorldOptions{});
        trust = &world->CreateObject("TrustSystem")->AddComponent<TrustSystem>();
        // The handler writes to this fixture, so TearDown ends the subscription before it destroys
        // the world. Filtering by channel keeps other systems' messages out of lines.back().
        listening = LogUtils::OnLog().SubscribeScoped([this](const LogData& record) {
            if (record.channel == "TrustSystem") lines.push_back(record.GetMessage());
        });
    }
    void TearDown() override {
        listening.Reset();
        world.reset();
    }

    // A row of five stars.
    UI_RatingStars& MakeStars(engine::Node& parent) {
        auto* row = parent.CreateChild("Stars");
        auto& stars = row->AddComponent<UI_RatingStars>();
        // The order of _stars is the order of filling: index 0 fills first.
        for (int i = 0; i < 5; ++i)
            stars._stars.push_back(engine::RefTo(&row->CreateChild("Star")->AddComponent<engine::Image>()));
        return stars;
    }

    std::vector<float> Fills(const UI_RatingStars& stars) {
        std::vector<float> fills;
        for (const auto& star : stars._stars) fills.push_back(star->fillAmount);
        return fills;
    }

    UI_Rating& MakeRating() {
        auto* node = world->CreateObject("Rating");
        auto& rating = node->AddComponent<UI_Rating>();
        rating._canvasGroup = engine::RefTo(&node->AddComponent<engine::CanvasGroup>());
        rating.rating = engine::RefTo(&node->CreateChild("Score")->AddComponent<engine::Text>());
        rating._ratingStars = engine::RefTo(&MakeStars(*node));
        return rating;
    }

    // A carousel 600 wide over a row of cards 600 wide, 50 apart, with the
    // event system a drag goes through.
    UI_ReviewScroll& MakeCarousel(int reviews) {
        // The reviews must be in place before the carousel is activated, since it fills its slots
        // from them. Clearing first lets one test build a second carousel with another count.
        trust->reviews.clear();
        for (int i = 0; i < reviews; ++i) {
            ReviewData review;
            review.reviewTextLocalizedKey = "review_" + std::to_string(i);
            review.date = std::chrono::sys_seconds(std::chrono::seconds(1700000000));
            trust->reviews.push_back(review);
        }
        world->CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        auto* canvas = world->CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        // The canvas stays inactive while it is built, so the carousel wakes with its scroll rect
        // and card template already set.
        canvas->SetActive(false);
        auto* window = canvas->CreateChild("ReviewScroll");
        auto& rect = window->Rect();
        rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
        rect.sizeDelta = {600, 500};
        window->AddComponent<engine::Image>();
        auto& scroll = window->AddComponent<engine::ScrollRect>();
        auto* row = window->CreateChild("Content");
        row->Rect().anchorMin = row->Rect().anchorMax = {0.5f, 0.5f};
        // Five cards and four gaps: 5 * 600 + 4 * 50 = 3200.
        row->Rect().sizeDelta = {3200, 500};
        row->AddComponent<engine::HorizontalLayoutGroup>().spacing = 50;
        scroll.SetContent(row);
        auto& carousel = window->AddComponent<UI_ReviewScroll>();
        carousel._scrollRect = engine::RefTo(&scroll);
        carousel._cardTemplate = [](engine::SceneObject* parent) {
            auto* card = parent->CreateChild("Card");
            card->Rect().sizeDelta = {600, 500};
            return &card->AddComponent<UI_Review>();
        };
        canvas->SetActive(true);
        world->RunFrame();
        return carousel;
    }

    // A negative dx drags to the left and leads to the next review, a positive one to the
    // previous.
    void Drag(UI_ReviewScroll& carousel, float dx) {
        engine::EventSystem::Current(*world)->DragNode(carousel.Object(), {dx, 0});
    }
    float ContentX(UI_ReviewScroll& carousel) { return carousel._scrollRect->Content()->Rect().anchoredPosition.x; }

    std::unique_ptr<engine::World> world;
    TrustSystem* trust = nullptr;
    std::vector<std::string> lines;
    engine::ScopedSubscription listening;
};

TEST_F(TrustScreenViewsTest, StarsFillOneAfterAnotherWithinTheDuration) {
    auto& stars = MakeStars(*world->CreateObject("Holder"));
    struct Case {
        float value;
        std::vector<float> fills;
        double length;
    };
    // 3.4 leaves the fourth star at 0.4, 7.0 is cut to five full stars, and 0 has no star to fill,
    // so its sequence lasts a token 0.0001 s instead of 0.5 s.
    const std::vector<Case> cases{{3.4f, {1, 1, 1, 0.4f, 0}, 0.5},
                                  {7.0f, {1, 1, 1, 1, 1}, 0.5},
                                  {0.0f, {0, 0, 0, 0, 0}, 0.0001}};
    for (const auto& c : cases) {
        auto sequence = stars.SetRating(c.value);
        EXPECT_NEAR(sequence.FullDuration(), c.length, 1e-6) << c.value;
        // 0.6 s outlasts the longest sequence, so the fills are final and the next case starts
        // from stars at rest.
        world->RunFor(0.6);
        const auto fills = Fills(stars);
        for (std::size_t i = 0; i < fills.size(); ++i) EXPECT_NEAR(fills[i], c.fills[i], 1e-4) << c.value << " star " << i;
    }
    // 3.4 fills four stars, each in a quarter of the duration: the first is
    // full after 0.125 s while the second has not begun.
    stars.SetRating(3.4f);
    // The last case left the stars empty, so what shows now comes from this sequence. The third
    // star's quarter begins at 0.25 s, well after this point.
    world->RunFor(0.13);
    EXPECT_NEAR(Fills(stars)[0], 1.0f, 1e-3);
    EXPECT_LT(Fills(stars)[2], 0.01f);

    // Called while the 3.4 sequence is still running and read back without a frame in between, so
    // the fills have to be set within the call.
    stars.SetRatingNoAnim(2.5f);
    EXPECT_THAT(Fills(stars), ElementsAre(1, 1, 0.5f, 0, 0));
    UI_RatingStars& empty = world->CreateObject("NoStars")->AddComponent<UI_RatingStars>();
    empty.SetRating(3);
    EXPECT_THAT(lines.back(), ::testing::HasSubstr("[UI_RatingStars] No star images assigned. NoStars"));
}

TEST_F(TrustScreenViewsTest, ARatingRevealsItsClampedScoreAndCountAndTakesTapsOnlyWhenDone) {
    struct Case {
        float value;
        std::int64_t count;
        std::string score;
        std::int64_t shownCount;
    };
    // 5.7 is cut to 5 and written with one decimal, a count of -3 shows as 0, and 95321 passes
    // unchanged.
    for (const Case& c : std::vector<Case>{{5.7f, 1234, "5.0", 1234}, {3.4f, -3, "3.4", 0}, {4.6f, 95321, "4.6", 95321}}) {
        auto& rating = MakeRating();
        rating.PrepareHidden();
        EXPECT_FALSE(rating.Object().ActiveSelf());
        rating.RevealRating(c.value, c.count);
        EXPECT_TRUE(rating.Object().ActiveSelf());
        EXPECT_FALSE(rating._canvasGroup->interactable);
        EXPECT_FALSE(rating._canvasGroup->blocksRaycasts);
        // The two waits bracket the reveal: at 0.3 s it must still refuse taps, at 0.8 s it must
        // have ended.
        world->RunFor(0.3);
        EXPECT_FALSE(rating._canvasGroup->interactable) << "still revealing";
        world->RunFor(0.5);
        EXPECT_EQ(rating.rating->text, c.score);
        EXPECT_EQ(rating.ShownCount(), c.shownCount);
        EXPECT_TRUE(rating._canvasGroup->interactable);
        EXPECT_TRUE(rating._canvasGroup->blocksRaycasts);
        EXPECT_FLOAT_EQ(rating._canvasGroup->alpha, 1);
        EXPECT_FLOAT_EQ(rating.Object().Rect().localScale.x, 1);
    }
}

TEST_F(TrustScreenViewsTest, AReviewWithoutADateShowsADayOfTheLastFifteen) {
    auto* card = world->CreateObject("Card");
    auto& review = card->AddComponent<UI_Review>();
    card->AddComponent<engine::Text>();
    auto& date = card->AddComponent<LocalizedDate>();
    review._reviewDate = engine::RefTo(&date);
    // Taken once before the loop, so a date based on a later clock reading could lie a moment
    // after it. duration_cast cuts towards zero, so such a small negative gap still counts as 0
    // hours.
    const auto now = std::chrono::time_point_cast<std::chrono::seconds>(TimeUtility::DeviceUtcNow());
    // Repeated because a day that varies between calls could fall within the range once by luck.
    for (int i = 0; i < 40; ++i) {
        review.SetData(ReviewData{}, false);
        const auto back = std::chrono::duration_cast<std::chrono::hours>(now - date.DateTime()).count();
        EXPECT_GE(back, 0);
        // Fifteen days are 360 hours; one more is allowed as slack.
        EXPECT_LE(back, 15 * 24 + 1);
    }
    ReviewData dated;
    dated.date = std::chrono::sys_seconds(std::chrono::seconds(1700000000));
    review.SetData(dated, false);
    EXPECT_EQ(date.DateTime(), *dated.date);
}

TEST_F(TrustScreenViewsTest, TheCarouselShowsTheReviewsRoundTheCentreAndShiftsWrappingBothWays) {
    auto& carousel = MakeCarousel(3);
    // Slot k shows review (centre + k - 2) modulo the count. With centre 0 of 3, slots 0 and 1
    // wrap to reviews 1 and 2, and slot 2 holds review 0.
    EXPECT_THAT(carousel.SlotReviews(), ElementsAre(1, 2, 0, 1, 2));
    EXPECT_EQ(carousel.Slots()[2]->Data().reviewTextLocalizedKey, "review_0");
    EXPECT_FLOAT_EQ(carousel.SlotWidth(), 650);
    carousel.MoveToNext();
    // The slots are reassigned within the call, before a frame runs; the content's slide is what
    // takes time.
    EXPECT_THAT(carousel.SlotReviews(), ElementsAre(2, 0, 1, 2, 0));
    EXPECT_EQ(carousel.CenterIndex(), 1);
    world->RunFor(0.3);
    carousel.MoveToPrevious();
    world->RunFor(0.3);
    carousel.MoveToPrevious();
    world->RunFor(0.3);
    // Two steps back from review 1 go to 0 and then past the start to 2.
    EXPECT_THAT(carousel.SlotReviews(), ElementsAre(0, 1, 2, 0, 1));
    EXPECT_EQ(carousel.CenterIndex(), 2);
    // The cards keep their sibling order as the slots.
    for (int k = 0; k < UI_ReviewScroll::kSlotCount; ++k) EXPECT_EQ(carousel.Slots()[k]->Object().SiblingIndex(), k);
    EXPECT_FLOAT_EQ(ContentX(carousel), 0);
}

TEST_F(TrustScreenViewsTest, ADragOfTheThresholdMovesOneReviewAndAShorterOneSnapsBack) {
    auto& carousel = MakeCarousel(3);
    world->RunFor(3);
    // The threshold of 100 is inclusive: 99 snaps back to review 0, 100 moves on.
    Drag(carousel, -99);
    EXPECT_EQ(carousel.CenterIndex(), 0);
    world->RunFor(0.3);
    Drag(carousel, -100);
    EXPECT_EQ(carousel.CenterIndex(), 1);
    // After the reassignment the review that was in the middle sits one slot further left. An
    // offset of +650 puts it back in the window's centre, so the picture does not jump, and the
    // slide to 0 then brings in the new one.
    EXPECT_FLOAT_EQ(ContentX(carousel), 650) << "shifted by a slot, then sliding back";
    EXPECT_TRUE(carousel.IsSnapping());
    // 300 is three times the threshold, so its length cannot be why this drag does nothing.
    Drag(carousel, 300);
    EXPECT_EQ(carousel.CenterIndex(), 1) << "a drag during the snap is ignored";
    world->RunFor(0.3);
    EXPECT_FLOAT_EQ(ContentX(carousel), 0);
    Drag(carousel, 100);
    EXPECT_EQ(carousel.CenterIndex(), 0);
    world->RunFor(0.3);
    Drag(carousel, 100);
    EXPECT_EQ(carousel.CenterIndex(), 2) << "wraps round";
}

TEST_F(TrustScreenViewsTest, NoAnimationOutlivesItsRevealOrAClosedCarousel) {
    auto& rating = MakeRating();
    rating.RevealRating(4.6f, 10);
    auto& carousel = MakeCarousel(3);
    auto& tweens = engine::TweenManager::Of(*world);
    // Shows first that running animations are counted; without it the zeros below would prove
    // nothing.
    EXPECT_GT(tweens.ActiveCount(), 0u);
    world->RunFor(3);
    EXPECT_EQ(tweens.ActiveCount(), 0u) << "the reveals are over";
    carousel.MoveToNext();
    // 0.1 s leaves the snap unfinished. The parent canvas is then switched off, as when a whole
    // screen closes, not the carousel's own node.
    world->RunFor(0.1);
    carousel.Object().Parent()->SetActive(false);
    // No frame runs after the closing, so the snap has to be stopped during SetActive itself.
    EXPECT_EQ(tweens.ActiveCount(), 0u) << "closing stops the snap";
    EXPECT_TRUE(carousel.Slots().empty());
}

TEST_F(TrustScreenViewsTest, OneReviewFillsEverySlotAndNoneLeavesTheCarouselEmpty) {
    auto& one = MakeCarousel(1);
    // An index modulo 1 is 0, so all five slots hold the one review, and a move comes back to it.
    EXPECT_THAT(one.SlotReviews(), ElementsAreArray({0, 0, 0, 0, 0}));
    one.MoveToNext();
    EXPECT_THAT(one.SlotReviews(), ElementsAreArray({0, 0, 0, 0, 0}));

    auto& none = MakeCarousel(0);
    EXPECT_TRUE(none.SlotReviews().empty());
    EXPECT_THAT(lines, ::testing::Contains("No reviews available in TrustSystem!"));
    // Wrapping an index by a count of 0 would divide by zero, so a move without reviews has to
    // leave the slots empty.
    none.MoveToNext();
    EXPECT_TRUE(none.SlotReviews().empty());
}

TEST_F(TrustScreenViewsTest, ARemoteSwitchShowsItsObjectOnlyWhenItsSettingIsOn) {
    auto& config = world->CreateObject("TR_RemoteConfigSystem")->AddComponent<TR_RemoteConfigSystem>();
    // The third name, absent, has no entry here: a missing setting counts as off.
    config.trust_screen_settings.value = {{"on", true}, {"off", false}};
    for (const auto& [name, shown] : std::vector<std::pair<std::string, bool>>{{"on", true}, {"off", false}, {"absent", false}}) {
        auto* node = world->CreateObject("Switched");
        // The component reads its setting when the node is activated, so the node stays off until
        // the name is set. If the setting is off, the component switches its own node off again.
        node->SetActive(false);
        node->AddComponent<UI_RemoteTrustSettingDependent>().remoteSettingParam = name;
        node->SetActive(true);
        EXPECT_EQ(node->ActiveSelf(), shown) << name;
    }
}

}  // namespace
}  // namespace trelvik
