#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/World.h"

namespace engine {
namespace {

TEST(WorldCurrent, IsTheLastMadeWorldThatStillLivesWhateverOrderTheyEndIn) {
    ASSERT_EQ(World::Current(), nullptr);
    auto first = std::make_unique<World>();
    EXPECT_EQ(World::Current(), first.get());

    // Replacing a world makes the new one before the old one goes.
    auto second = std::make_unique<World>();
    EXPECT_EQ(World::Current(), second.get());
    first.reset();
    EXPECT_EQ(World::Current(), second.get());
    second.reset();
    EXPECT_EQ(World::Current(), nullptr) << "never a world that has ended";

    auto a = std::make_unique<World>();
    auto b = std::make_unique<World>();
    b.reset();
    EXPECT_EQ(World::Current(), a.get());
}

}  // namespace
}  // namespace engine
