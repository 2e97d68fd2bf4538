/*
 * Checks that replacing one coordinate keeps the others, on structs declared here, so the helpers
 * must work on types they do not know.
 */
#include <gtest/gtest.h>

#include "app/core/utils/VectorExtensions.h"

namespace trelvik {
namespace {

struct Vec2 {
    float x, y;
};
struct Vec3 {
    float x, y, z;
};

TEST(VectorExtensions, ReplaceOneCoordinate) {
    Vec2 a = Vector2Extensions::WithX(Vec2{1, 2}, 5);
    EXPECT_EQ(a.x, 5);
    EXPECT_EQ(a.y, 2);
    // The Vector2 helper accepts three coordinates and carries z through.
    Vec3 b = Vector2Extensions::WithY(Vec3{1, 2, 3}, 7);
    EXPECT_EQ(b.x, 1);
    EXPECT_EQ(b.y, 7);
    EXPECT_EQ(b.z, 3);
    Vec3 c = Vector3Extensions::WithZ(Vec3{1, 2, 3}, -1);
    EXPECT_EQ(c.z, -1);
    EXPECT_EQ(c.x, 1);
}

}  // namespace
}  // namespace trelvik
