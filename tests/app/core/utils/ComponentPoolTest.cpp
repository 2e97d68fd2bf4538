/*
 * Runs ComponentPool against a real World, so that creation, parenting and the active flag of
 * scene objects are observed together. The fixture's template adds a Row under the list object and
 * counts in made how often it ran, which tells new elements from reused ones. Get switches an
 * element on and Release switches it off, unless that toggling is disabled.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/core/utils/ComponentPool.h"
#include "engine/scene/World.h"

namespace trelvik {
namespace {

struct Row : engine::Component {
    int built = 0;
};

class ComponentPoolTest : public ::testing::Test {
protected:
    ComponentPoolTest() {
        list = world.CreateObject("List");
        pool.SetParent(list).SetTemplate([this](engine::SceneObject* parent) {
            ++made;
            engine::SceneObject* object = parent->CreateChild("Row");
            return &object->AddComponent<Row>();
        });
    }

    // The world is declared before the pool, so it is destroyed after it; the pool and its
    // template refer to objects the world created.
    engine::World world;
    engine::SceneObject* list = nullptr;
    ComponentPool<Row> pool;
    int made = 0;
};

TEST_F(ComponentPoolTest, GetOnAnEmptyPoolBuildsOneActiveElementUnderTheParent) {
    Row* row = pool.Get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(row->Object().Parent(), list);
    EXPECT_TRUE(row->Object().ActiveSelf());
    EXPECT_EQ(pool.FreeCount(), 0u);
}

TEST_F(ComponentPoolTest, ReleaseSwitchesTheElementOffAndGetHandsTheLastReleasedBack) {
    Row* first = pool.Get();
    Row* second = pool.Get();
    pool.Release(first);
    pool.Release(second);
    EXPECT_FALSE(first->Object().ActiveSelf());
    EXPECT_FALSE(second->Object().ActiveSelf());

    // Free elements form a stack: second was released last and comes out first, and made stays at
    // 2 because both are reused.
    EXPECT_EQ(pool.Get(), second);
    EXPECT_TRUE(second->Object().ActiveSelf());
    EXPECT_EQ(pool.Get(), first);
    EXPECT_EQ(made, 2);
}

TEST_F(ComponentPoolTest, InitializeMakesTheAmountAndCanStartThemSwitchedOff) {
    // Resetting on creation puts new elements in the released state, so the three rows start
    // inactive.
    pool.SetAmount(3).SetResetElementsWhenInstantiated(true);
    pool.Initialize();
    EXPECT_EQ(made, 3);
    EXPECT_EQ(list->Children().size(), 3u);
    for (auto* child : list->Children()) EXPECT_FALSE(child->ActiveSelf());
}

TEST_F(ComponentPoolTest, WithoutTheSwitchElementsKeepTheirActiveState) {
    pool.SetToggleActive(false);
    Row* row = pool.Get();
    pool.Release(row);
    EXPECT_TRUE(row->Object().ActiveSelf());
}

TEST_F(ComponentPoolTest, ATemplateThatMakesNothingIsAnError) {
    ComponentPool<Row> broken;
    // No parent is set here, which is fine because this template ignores its argument.
    broken.SetTemplate([](engine::SceneObject*) -> Row* { return nullptr; });
    EXPECT_THROW(broken.Get(), std::logic_error);
}

}  // namespace
}  // namespace trelvik
