/*
 * Tests the seeded random selections and the small list helpers. A selection depends on nothing
 * but the list, the count and the seed, so callers can repeat it without storing it. The integer
 * variant must match a selection from the written-out range, which ties both functions to one
 * generator and one order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/core/utils/ListExtensions.h"
#include "app/core/utils/ListUtility.h"

namespace trelvik {
namespace {

// Each value equals its index, so a selection from this list shows directly which positions were
// picked.
const std::vector<int> kTen{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

TEST(SelectRandomBySeed, SameSeedSameSelection) {
    for (int seed : {0, 1, 17, 31, -1}) {
        EXPECT_EQ(ListUtility::SelectRandomBySeed(kTen, 5, seed),
                  ListUtility::SelectRandomBySeed(kTen, 5, seed));
    }
}

TEST(SelectRandomBySeed, IsFixedAcrossBuilds) {
    // The generator's sequence is fixed, so a selection never changes between
    // devices or releases (every device shows the same news on the same day).
    EXPECT_EQ(ListUtility::SelectRandomBySeed(kTen, 5, 42), (std::vector<int>{8, 3, 0, 9, 7}));
    EXPECT_EQ(ListUtility::SelectRandomBySeed(kTen, 5, 1), (std::vector<int>{4, 5, 8, 9, 6}));
}

TEST(SelectRandomBySeed, PicksDistinctElementsOfTheList) {
    std::vector<std::string> words{"a", "b", "c", "d"};
    // A count above the list size is cut to the size, so asking for 10 of 4 words returns each
    // word once in shuffled order.
    auto all = ListUtility::SelectRandomBySeed(words, 10, 7);
    ASSERT_EQ(all.size(), 4u);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, words);
    // A shorter count is the head of the full order.
    auto full = ListUtility::SelectRandomBySeed(words, 4, 7);
    // Raising the count for the same seed extends the selection and keeps the earlier picks.
    EXPECT_EQ(ListUtility::SelectRandomBySeed(words, 2, 7), (std::vector<std::string>{full[0], full[1]}));
    EXPECT_TRUE(ListUtility::SelectRandomBySeed(words, 0, 7).empty());
    EXPECT_TRUE(ListUtility::SelectRandomBySeed(words, -3, 7).empty());
    EXPECT_TRUE(ListUtility::SelectRandomBySeed(std::vector<int>{}, 3, 7).empty());
}

TEST(SelectRandomBySeed, DifferentSeedsOrderDifferently) {
    int differing = 0;
    for (int seed = 1; seed <= 31; ++seed) {
        // The comparison adds 1 for an order that differs from seed 0. One of the 31 seeds may
        // match by chance; more would suggest that the seed is barely used.
        differing +=
            ListUtility::SelectRandomBySeed(kTen, 10, seed) != ListUtility::SelectRandomBySeed(kTen, 10, 0);
    }
    EXPECT_GE(differing, 30);
}

TEST(SelectRandomIntBySeed, PicksDistinctNumbersOfTheRange) {
    // The upper bound is exclusive: 1 to 21 covers the 20 numbers from 1 to 20.
    auto picked = ListUtility::SelectRandomIntBySeed(1, 21, 5, 9);
    EXPECT_EQ(
        picked,
        ListUtility::SelectRandomBySeed(
            std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 5, 9));
    std::sort(picked.begin(), picked.end());
    // Equal numbers are neighbours after sorting, so finding no adjacent pair proves the picks are
    // distinct.
    EXPECT_EQ(std::adjacent_find(picked.begin(), picked.end()), picked.end());
    EXPECT_GE(picked.front(), 1);
    EXPECT_LE(picked.back(), 20);
    // An empty range and a reversed one both give an empty result, not an error.
    EXPECT_TRUE(ListUtility::SelectRandomIntBySeed(5, 5, 3, 9).empty());
    EXPECT_TRUE(ListUtility::SelectRandomIntBySeed(5, 1, 3, 9).empty());
}

TEST(ListExtensions, AddUniqueSkipsEqualItems) {
    std::vector<std::string> list{"a"};
    ListExtensions::AddUnique(list, std::string("b"));
    ListExtensions::AddUnique(list, "a");
    ListExtensions::AddUnique(list, "b");
    // New items go to the end and the existing order is kept.
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));
}

TEST(ArrayExtensions, Contains) {
    int array[] = {3, 5, 8};
    EXPECT_TRUE(ArrayExtensions::Contains(array, 5));
    EXPECT_FALSE(ArrayExtensions::Contains(array, 4));
    EXPECT_FALSE(ArrayExtensions::Contains(std::vector<std::string>{}, std::string("x")));
}

}  // namespace
}  // namespace trelvik
