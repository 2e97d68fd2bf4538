/*
 * Tests the home screen's section sorter on a real node tree with hand-made sections. Make builds
 * the content, the server and the sorter and readies the configuration; a test then puts bounds
 * into home_screen_sorting and triggers a pass, either directly through Sort or by firing a server
 * update and running a frame. The sorter reads score, activity and placement from a section and
 * answers through SetSortOrder, which moves the section's node. Results are read in two ways: the
 * children's names in order, and the indices that each section was given.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/backend/Server.h"
#include "app/earning/sections/SectionSorter.h"
#include "engine/ui/Node.h"
#include "tests/app/ui/conditions/RemoteConfigFixture.h"

namespace trelvik::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

using PlacementField = std::optional<ScreenSortingValue> HomeScreenSortingList::*;

// Enabled by default, so the table's rows state just the two bounds; a test that wants a section
// switched off by configuration passes false.
ScreenSortingValue Bounds(float min, float max, bool enabled = true) { return {min, max, enabled}; }

// A section on a node of the sorter's content: its score, whether it sorts,
// which placement it reads; it moves its node to the index it is given.
class TestSection : public ISortableSection {
public:
    TestSection(engine::Node& node, float score, PlacementField placement)
        : node(node), score(score), placement(placement) {}

    float GetSortingScore() const override { return score; }
    void SetSortOrder(int order) override {
        // Recorded before the move and never cleared, so the list holds one entry per pass: its
        // length counts the passes that placed this section, and an empty list proves that it was
        // left alone.
        orders.push_back(order);
        node.SetSiblingIndex(order);
    }
    bool IsSortingActive() const override { return active; }
    HomeScreenSortingList::PlacementSelector GetPlacementSelector() const override {
        // The field pointer is captured by value, so the selector does not refer back to this
        // section.
        return [field = placement](const HomeScreenSortingList& list) { return list.*field; };
    }

    engine::Node& node;
    float score;
    PlacementField placement;
    bool active = true;
    std::vector<int> orders;
};

// The home screen's content: a fixed header, then one node per section, in
// the order of the sorter's list; the configuration is ready.
class SectionSorting : public RemoteConfigFixture {
protected:
    struct Spec {
        const char* name;
        float score;
        PlacementField placement;
    };

    // Builds one node and one section per spec. The sections are held by unique_ptr, so the raw
    // pointers given to the sorter stay valid even though the vector grew while it was being
    // filled. The default offset of 1 leaves index 0 to the header.
    void Make(const std::vector<Spec>& specs, int offset = 1) {
        world->Build([&] {
            server = &world->CreateObject("Server")->AddComponent<Server>();
            content = world->CreateObject("Content");
            content->CreateChild("Header");
            for (const auto& spec : specs)
                sections.push_back(std::make_unique<TestSection>(*content->CreateChild(spec.name), spec.score,
                                                                  spec.placement));
            sorter = &content->AddComponent<SectionSorter>();
            for (auto& section : sections) sorter->_sections.push_back(section.get());
            sorter->_siblingIndexOffset = offset;
        });
        MakeReady();
    }

    // Replaces the whole sorting setting, so placements that the list leaves unset have no bounds
    // from an earlier call.
    void Sort(HomeScreenSortingList list) {
        remoteConfig->home_screen_sorting.value = list;
        sorter->SortSections();
    }

    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (auto* child : content->Children()) names.push_back(child->Name());
        return names;
    }

    Server* server = nullptr;
    engine::Node* content = nullptr;
    SectionSorter* sorter = nullptr;
    std::vector<std::unique_ptr<TestSection>> sections;
};

constexpr PlacementField kAds = &HomeScreenSortingList::ads_placement;
constexpr PlacementField kOfferwall = &HomeScreenSortingList::offerwall_placement;
constexpr PlacementField kReferral = &HomeScreenSortingList::referral_placement;
constexpr PlacementField kPlayed = &HomeScreenSortingList::played_games_placement;

// Offerwall has the lower score and would come first in a sorted list, so finding Ads still ahead
// of it shows that the pass moved nothing.
TEST_F(SectionSorting, WithoutSortingSettingsNothingMoves) {
    Make({{"Ads", 50, kAds}, {"Offerwall", 1, kOfferwall}});
    // Without settings for its placement a section counts as disabled, and both of its bounds fall
    // back to the same default constant.
    EXPECT_FALSE(sections[0]->IsEnabledByConfig());
    EXPECT_FLOAT_EQ(sections[0]->GetMinSortingScore(), ISortableSection::DEFAULT_MIN_MAX_SCORE);
    EXPECT_FLOAT_EQ(sections[0]->GetMaxSortingScore(), ISortableSection::DEFAULT_MIN_MAX_SCORE);
    remoteConfig->home_screen_sorting.value.reset();
    sorter->SortSections();
    EXPECT_THAT(Order(), ElementsAre("Header", "Ads", "Offerwall"));
    EXPECT_TRUE(sections[1]->orders.empty());
}

// One row: the sections' scores and bounds, and the order the pass gives.
struct SortCase {
    const char* name;
    // Scores use the same order as the bounds below; the test body indexes both from 0 to 3, so a
    // row needs four of each.
    std::vector<float> scores;
    std::vector<ScreenSortingValue> bounds;  // ads, offerwall, referral, played
    std::vector<std::string> expected;
};

class SectionSortingTable : public SectionSorting, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SectionSortingTable, OrdersByClampedScoreThenMinimumThenRawScore) {
    const auto& row = GetParam();
    Make({{"Ads", row.scores[0], kAds},
          {"Offerwall", row.scores[1], kOfferwall},
          {"Referral", row.scores[2], kReferral},
          {"Played", row.scores[3], kPlayed}});
    HomeScreenSortingList list;
    list.ads_placement = row.bounds[0];
    list.offerwall_placement = row.bounds[1];
    list.referral_placement = row.bounds[2];
    list.played_games_placement = row.bounds[3];
    Sort(list);
    // The header is expected in front in every row, because indices are handed out from 1.
    std::vector<std::string> expected{"Header"};
    expected.insert(expected.end(), row.expected.begin(), row.expected.end());
    EXPECT_THAT(Order(), ElementsAreArray(expected));
}

// Lower values come first. With equal clamped scores of 5, a minimum of 0 goes before a minimum of
// 5, so Referral and Played lead although their raw 50 is above the raw 1 of the others. In the
// last row Ads has 1 in [10, 5]: raised to 10, then cut to 5, it stays ahead of Offerwall's 8;
// stopping at 10 would put it behind. The row's name becomes part of the test's name, so names
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Sorting, SectionSortingTable,
    ::testing::Values(
        SortCase{"ByScore",
                 {4, 3, 2, 1},
                 {Bounds(0, 100), Bounds(0, 100), Bounds(0, 100), Bounds(0, 100)},
                 {"Played", "Referral", "Offerwall", "Ads"}},
        // 3 in [10, 20] sorts as 10, 25 as 20: between 15 and 19 on either side.
        SortCase{"ClampsToTheBounds",
                 {3, 15, 25, 19},
                 {Bounds(10, 20), Bounds(0, 100), Bounds(10, 20), Bounds(0, 100)},
                 {"Ads", "Offerwall", "Played", "Referral"}},
        SortCase{"PinnedTiesGoByRawScore",
                 {9, 1, 4, 2},
                 {Bounds(5, 5), Bounds(5, 5), Bounds(5, 5), Bounds(5, 5)},
                 {"Offerwall", "Played", "Referral", "Ads"}},
        SortCase{"EqualRawScoresKeepTheListOrder",
                 {7, 7, 7, 7},
                 {Bounds(5, 5), Bounds(5, 5), Bounds(5, 5), Bounds(5, 5)},
                 {"Ads", "Offerwall", "Referral", "Played"}},
        SortCase{"PinnedTiesGoByMinimumFirst",
                 {1, 1, 50, 50},
                 {Bounds(5, 5), Bounds(5, 5), Bounds(0, 5), Bounds(0, 5)},
                 {"Referral", "Played", "Ads", "Offerwall"}},
        SortCase{"AMinimumAboveTheMaximumEndsAtTheMaximum",
                 {1, 8, 0, 0},
                 {Bounds(10, 5), Bounds(0, 100), Bounds(20, 30), Bounds(20, 30)},
                 {"Ads", "Offerwall", "Referral", "Played"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Offerwall is off by configuration and Played by its own flag. With an offset of 2 the two
// remaining sections get 2 and 3 in score order: Referral (2) first, then Ads (4). A skipped
// section uses up no number, or Ads would get a higher one.
TEST_F(SectionSorting, DisabledAndInactiveSectionsKeepTheirPlacesAndTakeNoIndex) {
    Make({{"Ads", 4, kAds}, {"Offerwall", 3, kOfferwall}, {"Referral", 2, kReferral}, {"Played", 1, kPlayed}},
         2);
    sections[3]->active = false;
    HomeScreenSortingList list;
    list.ads_placement = Bounds(0, 100);
    list.offerwall_placement = Bounds(0, 100, false);
    list.referral_placement = Bounds(0, 100);
    list.played_games_placement = Bounds(0, 100);
    Sort(list);
    EXPECT_TRUE(sections[1]->orders.empty());
    EXPECT_TRUE(sections[3]->orders.empty());
    EXPECT_THAT(sections[2]->orders, ElementsAre(2)) << "contiguous from the offset";
    EXPECT_THAT(sections[0]->orders, ElementsAre(3));
}

TEST_F(SectionSorting, SortsOnTheFrameAfterEachBalanceAnswerWhileEnabled) {
    Make({{"Ads", 2, kAds}, {"Offerwall", 1, kOfferwall}});
    HomeScreenSortingList list;
    list.ads_placement = Bounds(0, 100);
    list.offerwall_placement = Bounds(0, 100);
    remoteConfig->home_screen_sorting.value = list;

    // Three answers within one frame: the passes are put off to the next frame but not merged into
    // one.
    server->FireUpdate();
    server->FireUpdate();
    server->FireUpdate();
    EXPECT_TRUE(sections[0]->orders.empty()) << "not in the same frame";
    world->RunFrame();
    // Offerwall scores 1 and Ads 2, so from the offset of 1 they get indices 1 and 2 in each of
    // the three passes.
    EXPECT_THAT(sections[0]->orders, ElementsAre(2, 2, 2)) << "one pass per answer, each the same";
    EXPECT_THAT(sections[1]->orders, ElementsAre(1, 1, 1));
    EXPECT_THAT(Order(), ElementsAre("Header", "Offerwall", "Ads"));

    sorter->SetEnabled(false);
    server->FireUpdate();
    world->RunFrames(2);
    // The size is still the three passes from before; a pass caused by the fourth update would
    // have made it four.
    EXPECT_EQ(sections[0]->orders.size(), 3u) << "not heard while disabled";
}

}  // namespace
}  // namespace trelvik::testing
