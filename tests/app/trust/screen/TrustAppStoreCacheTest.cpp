// The cached App Store rating of an iOS build: saved with the time of
// saving, fresh for a day, and only handed out when it is usable.

#include <gtest/gtest.h>

#include <chrono>

#include "app/core/utils/TimeUtility.h"
#include "app/trust/TrustSystem.h"
#include "tests/app/core/assets/TexturesTestSupport.h"

namespace trelvik {
namespace {

// Replaces the device clock with the now field, so a test ages the cache by moving that field.
class TrustAppStoreCacheTest : public testing::TexturesFixture {
protected:
    void SetUp() override {
        TexturesFixture::SetUp();
        trust = &world->CreateObject("TrustSystem")->AddComponent<TrustSystem>();
        TimeUtility::SetDeviceUtcNowSource([this] { return now; });
    }
    void TearDown() override {
        // The clock callback captures the fixture, so it is removed before the fixture is
        // destroyed.
        TimeUtility::SetDeviceUtcNowSource({});
        TexturesFixture::TearDown();
    }

    TrustSystem* trust = nullptr;
    TimeUtility::TimePoint now = TimeUtility::FromUnixTimestamp(1800000000);
};

TEST_F(TrustAppStoreCacheTest, ASavedRatingIsFreshForADayAndAnUnusableOneIsNotHandedOut) {
    bool fresh = true;
    EXPECT_FALSE(trust->LoadCachedAppStoreRating(fresh).has_value()) << "nothing saved";
    EXPECT_FALSE(fresh);

    trust->SaveAppStoreRating({4.7f, 1200, {}});
    EXPECT_EQ(storage->storedAppStoreRatingUpdatedAt.Value(), 1800000000);
    // The limit is inclusive: an age equal to the lifetime is fresh, and one second more is stale.
    // A stale rating is still returned, so callers must look at the flag too.
    now += std::chrono::seconds(TrustSystem::AppStoreCacheTtlSeconds);
    auto cached = trust->LoadCachedAppStoreRating(fresh);
    ASSERT_TRUE(cached.has_value());
    EXPECT_TRUE(fresh) << "a day old is still fresh";
    EXPECT_FLOAT_EQ(cached->rating, 4.7f);
    EXPECT_EQ(cached->count, 1200);
    EXPECT_EQ(cached->updatedAt.time_since_epoch().count(), 1800000000);
    now += std::chrono::seconds(1);
    EXPECT_TRUE(trust->LoadCachedAppStoreRating(fresh).has_value());
    EXPECT_FALSE(fresh) << "a second more is stale, but still handed out";

    // Saving renews the timestamp even for an unusable rating. Freshness and usability are
    // therefore reported apart: the flag is true while no value comes back.
    trust->SaveAppStoreRating({4.7f, 0, {}});
    EXPECT_FALSE(trust->LoadCachedAppStoreRating(fresh).has_value()) << "no count";
    EXPECT_TRUE(fresh);
}

}  // namespace
}  // namespace trelvik
