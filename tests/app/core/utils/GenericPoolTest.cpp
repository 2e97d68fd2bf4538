/*
 * Tests the pool's bookkeeping with plain ints in place of scene objects. CountingPool numbers
 * elements as it makes them and records resets, so a test can tell from a value whether it is new
 * or reused. Elements move from the creation function to the free list, out through Get and back
 * through Release, which resets them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "app/core/utils/GenericPool.h"

namespace trelvik {
namespace {

// Elements are numbered in the order they are made; resets are recorded.
class CountingPool : public GenericPool<int> {
public:
    // The function captures this, so a CountingPool must stay where it was built; a copy would go
    // on counting in the original.
    CountingPool() {
        SetInstantiateElementFunc([this] { return ++made; });
    }
    void ResetElement(int& element) override { resets.push_back(element); }

    int made = 0;
    std::vector<int> resets;
};

TEST(GenericPool, GetOnAnEmptyPoolMakesExactlyOneElement) {
    CountingPool pool;
    EXPECT_EQ(pool.Get(), 1);
    EXPECT_EQ(pool.made, 1);
    EXPECT_EQ(pool.FreeCount(), 0u);
}

TEST(GenericPool, InitializeMakesTheAmountAndGetUsesThemFirst) {
    CountingPool pool;
    pool.SetAmount(3).SetResetElementsWhenInstantiated(true);
    pool.Initialize();
    EXPECT_EQ(pool.made, 3);
    // The resets happen while the elements are made, not when they are handed out. The three Get
    // calls then use up the stock, and the fourth has to make element 4.
    EXPECT_EQ(pool.resets, (std::vector<int>{1, 2, 3}));
    pool.Get();
    pool.Get();
    pool.Get();
    EXPECT_EQ(pool.made, 3);
    pool.Get();
    EXPECT_EQ(pool.made, 4);
}

TEST(GenericPool, ReleasedElementsComeBackLastInFirstOut) {
    CountingPool pool;
    int a = pool.Get();
    int b = pool.Get();
    int c = pool.Get();
    pool.Release(a);
    pool.Release(c);
    pool.Release(b);
    EXPECT_EQ(pool.resets, (std::vector<int>{a, c, b}));
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), c);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.made, 3);
}

TEST(GenericPool, GrowsByTheExtendAmount) {
    CountingPool pool;
    pool.SetExtendAmount(4);
    pool.Get();
    // One Get on an empty pool makes four elements, hands out one and keeps three free.
    EXPECT_EQ(pool.made, 4);
    EXPECT_EQ(pool.FreeCount(), 3u);
    // Not reset when made unless asked for.
    EXPECT_TRUE(pool.resets.empty());
}

TEST(GenericPool, ExtendAmountBelowOneStillHandsOutAnElement) {
    CountingPool pool;
    pool.SetExtendAmount(0);
    EXPECT_EQ(pool.Get(), 1);
}

TEST(GenericPool, WithoutACreationFunctionGetIsAClearError) {
    GenericPool<int> pool;
    EXPECT_THROW(pool.Get(), std::logic_error);
}

TEST(GenericPoolDeathTest, ReleasingAFreeElementAssertsInDebugAndIsIgnoredOtherwise) {
    CountingPool pool;
    int a = pool.Get();
    pool.Release(a);
    // In a debug build the statement runs in a child process that must die with this message, so
    // this pool is untouched. With NDEBUG it runs right here, which is why the state can be
    // checked below: one free entry, one reset, and the next two Get calls give 1 and then a new
    // 2.
    EXPECT_DEBUG_DEATH(pool.Release(a), "already free");
#ifdef NDEBUG
    // The second release changed nothing: the element is handed out once.
    EXPECT_EQ(pool.FreeCount(), 1u);
    EXPECT_EQ(pool.resets.size(), 1u);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_NE(pool.Get(), a);
#endif
}

}  // namespace
}  // namespace trelvik
