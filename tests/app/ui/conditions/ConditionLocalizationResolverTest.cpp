/*
 * Checks a resolver that picks a localization key: the key of the first active pair that matches,
 * or else the default. Initialize() takes the default and the optional pairs, subscribes to the
 * conditions and works out the key. From then on every change of a condition works it out again
 * and raises OnActiveKeyChanged, until Dispose() or destruction ends the subscriptions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/logging/LogUtils.h"
#include "app/ui/conditions/ConditionLocalizationResolver.h"
#include "tests/app/ui/conditions/FakeCondition.h"

namespace trelvik::testing {
namespace {

using ::testing::ElementsAre;

class Resolver : public ::testing::Test {
protected:
    void SetUp() override {
        recording = LogUtils::OnLog().SubscribeScoped([this](const LogData& data) {
            if (data.severity == LogSeverity::Error) errors.push_back(data.channel + ": " + data.GetMessage());
        });
        counting = resolver.OnActiveKeyChanged.SubscribeScoped([this] { ++changes; });
    }

    ConditionLocalizationResolver resolver;
    int changes = 0;
    std::vector<std::string> errors;
    // The two subscriptions are declared after the values their callbacks write to, so they are
    // released first and no callback can reach a destroyed member.
    engine::ScopedSubscription recording;
    engine::ScopedSubscription counting;
};

// Having no pairs is a normal case: the default is taken without raising a change, unlike the test
// below, where Initialize() with pairs raises one.
TEST_F(Resolver, IsEmptyBeforeInitializeAndWithoutPairsKeepsTheDefaultQuietly) {
    EXPECT_EQ(resolver.ActiveKey(), "");
    resolver.Initialize("Title", "title_default", std::nullopt);
    EXPECT_EQ(resolver.ActiveKey(), "title_default");
    EXPECT_EQ(changes, 0);
    resolver.Dispose();
}

TEST_F(Resolver, TakesTheFirstActiveMatchingPairAndFollowsChanges) {
    FakeCondition inactive(true);
    inactive.active = false;
    FakeCondition negated(true);
    FakeCondition met(true);
    // The first pair is inactive and the second expects false from a met condition, so the third
    // gives "met_key".
    resolver.Initialize("Title", "title_default",
                        std::vector<ConditionLocalizationKeyPair>{{&inactive, true, "inactive_key"},
                                                                  {&negated, false, "negated_key"},
                                                                  {&met, true, "met_key"}});
    EXPECT_EQ(resolver.ActiveKey(), "met_key") << "the inactive pair is skipped though it matches";
    EXPECT_EQ(changes, 1);

    // The second pair now matches and stands before the third, so it wins although "met_key" still
    // matches too.
    negated.Set(false);
    EXPECT_EQ(resolver.ActiveKey(), "negated_key");
    met.Set(false);
    EXPECT_EQ(resolver.ActiveKey(), "negated_key");
    EXPECT_EQ(changes, 3) << "raised also when the key stayed";
    // The second pair fails again, the third has been unmet since the step before, and the first
    // is still inactive, which leaves the default. This is the fourth change.
    negated.Set(true);
    EXPECT_EQ(resolver.ActiveKey(), "title_default");

    resolver.Dispose();
    EXPECT_EQ(met.destroys, 1);
    met.Set(true);
    EXPECT_EQ(changes, 4) << "nothing after Dispose";
}

TEST_F(Resolver, ReportsAPairWithoutAConditionAndSkipsIt) {
    FakeCondition met(true);
    resolver.Initialize("ProfileTitle", "title_default",
                        std::vector<ConditionLocalizationKeyPair>{{nullptr, true, "null_key"}, {&met, true, "met_key"}});
    EXPECT_THAT(errors, ElementsAre("UI: Null condition in ConditionLocalizationKeyPair on object 'ProfileTitle'"));
    EXPECT_EQ(resolver.ActiveKey(), "met_key");
    EXPECT_EQ(met.inits, 1);
    resolver.Dispose();
    // A second Dispose() must not release the conditions again, so destroys stays at 1.
    resolver.Dispose();
    EXPECT_EQ(met.destroys, 1);
}

TEST_F(Resolver, ADestroyedResolverLetsGoOfItsConditions) {
    FakeCondition met(true);
    {
        // No Dispose() is called here: leaving the block has to release the condition, which
        // outlives the resolver.
        ConditionLocalizationResolver local;
        local.Initialize("Title", "k", std::vector<ConditionLocalizationKeyPair>{{&met, true, "met_key"}});
    }
    EXPECT_EQ(met.OnChanged.ListenerCount(), 0u);
    met.Set(false);  // would reach a destroyed resolver
}

}  // namespace
}  // namespace trelvik::testing
