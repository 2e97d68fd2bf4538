/*
 * Checks the AND and OR conditions, which are built from other conditions and can be nested. One
 * part is a table of answers that also records which conditions were asked, to show that
 * evaluation stops as soon as the result is settled. The other part follows Init() and Destroy(),
 * which are counted per user: each Init() adds a subscription to the listed conditions and each
 * Destroy() takes one away. A change is passed on without evaluating anything, so a listener has
 * to call IsMet() itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/logging/LogUtils.h"
#include "app/ui/conditions/ConditionCombinators.h"
#include "tests/app/ui/conditions/FakeCondition.h"

namespace trelvik::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// One row: the answers of the listed conditions, the expected result of each
// pair, what AND and OR answer and which conditions they ask, in order.
struct CombinatorCase {
    const char* name;
    // Runs parallel to expected: the pair at index i matches when both hold the same value at i,
    // so the two lists must be equally long.
    std::vector<bool> answers;
    std::vector<bool> expected;
    bool andMet;
    // Conditions are named "c" plus their index, and a name stands here only if that condition is
    // to be asked.
    std::vector<std::string> andAsks;
    bool orMet;
    std::vector<std::string> orAsks;
};

class CombinatorTable : public ::testing::TestWithParam<CombinatorCase> {};

TEST_P(CombinatorTable, AnswersAndStopsAtTheFirstDecidingPair) {
    const auto& row = GetParam();
    std::vector<std::string> journal;
    // The pairs keep plain pointers to the fakes, so each fake lives in its own allocation and
    // does not move when the vector grows.
    std::vector<std::unique_ptr<FakeCondition>> fakes;
    ConditionAND all;
    ConditionOR any;
    for (std::size_t i = 0; i < row.answers.size(); ++i) {
        fakes.push_back(std::make_unique<FakeCondition>(row.answers[i], "c" + std::to_string(i), &journal));
        // Both combinators share the same fakes and the same journal, which lets one row test
        // both.
        all._conditions.push_back({fakes.back().get(), row.expected[i]});
        any._conditions.push_back({fakes.back().get(), row.expected[i]});
    }
    EXPECT_EQ(all.IsMet(), row.andMet);
    EXPECT_THAT(journal, ElementsAreArray(row.andAsks)) << "AND";
    // Without this the names asked by AND would be counted as asked by OR as well.
    journal.clear();
    EXPECT_EQ(any.IsMet(), row.orMet);
    EXPECT_THAT(journal, ElementsAreArray(row.orAsks)) << "OR";
}

// With answers true, false, true and true expected throughout, AND asks c0 and c1, fails at c1 and
// never reaches c2, while OR is done after c0. With false, true, false it is the reverse: AND
// stops at c0 and OR at c1. The empty row holds for OR too, although nothing in it matches.
INSTANTIATE_TEST_SUITE_P(
    Combinators, CombinatorTable,
    ::testing::Values(
        CombinatorCase{"EmptyListsAreMet", {}, {}, true, {}, true, {}},
        CombinatorCase{"OneMet", {true}, {true}, true, {"c0"}, true, {"c0"}},
        CombinatorCase{"OneNotMet", {false}, {true}, false, {"c0"}, false, {"c0"}},
        CombinatorCase{"NegatedPairMatchesAnUnmetCondition", {false}, {false}, true, {"c0"}, true, {"c0"}},
        CombinatorCase{"NegatedPairFailsOnAMetCondition", {true}, {false}, false, {"c0"}, false, {"c0"}},
        CombinatorCase{"AndStopsAtTheFirstMismatch", {true, false, true}, {true, true, true}, false,
                       {"c0", "c1"}, true, {"c0"}},
        CombinatorCase{"OrStopsAtTheFirstMatch", {false, true, false}, {true, true, true}, false, {"c0"}, true,
                       {"c0", "c1"}},
        CombinatorCase{"AllMatchWithANegation", {true, false}, {true, false}, true, {"c0", "c1"}, true, {"c0"}},
        CombinatorCase{"NoneMatch", {false, true}, {true, false}, false, {"c0"}, false, {"c0", "c1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConditionCombinators, ForwardTheirConditionsChangesOncePerSubscription) {
    FakeCondition first(true);
    FakeCondition second(false);
    ConditionAND all;
    // Both pairs match at first, as second is unmet and false is expected of it.
    all._conditions = {{&first, true}, {&second, false}};
    int raised = 0;
    auto listening = all.OnChanged.SubscribeScoped([&] { ++raised; });

    all.Init();
    EXPECT_EQ(first.inits, 1);
    EXPECT_EQ(second.inits, 1);
    second.Announce();
    EXPECT_EQ(raised, 1) << "forwarded even though the answer did not change";
    EXPECT_EQ(second.asked, 0) << "forwarding does not evaluate";

    // There are now two subscriptions to each condition, so the single change of first is passed
    // on twice and raised goes from 1 to 3.
    all.Init();  // a second user
    first.Set(false);
    EXPECT_EQ(raised, 3) << "one forward per subscription";

    // Takes away one of the two subscriptions, so the next announcement adds only one and raised
    // becomes 4.
    all.Destroy();
    first.Announce();
    EXPECT_EQ(raised, 4) << "the other user's subscription stays";
    all.Destroy();
    first.Announce();
    second.Announce();
    EXPECT_EQ(raised, 4);
    EXPECT_EQ(first.destroys, 2);
    EXPECT_EQ(second.destroys, 2);
    EXPECT_EQ(first.OnChanged.ListenerCount(), 0u);

    // Guards the count: an extra Destroy() must not release conditions that some other user may
    // still hold.
    all.Destroy();  // one too many
    EXPECT_EQ(first.destroys, 2) << "a Destroy without an Init touches nothing";
}

TEST(ConditionCombinators, NestInEachOther) {
    FakeCondition leaf(false);
    ConditionOR inner;
    inner._conditions = {{&leaf, true}};
    ConditionAND outer;
    // The leaf is unmet, so inner is unmet, and outer expects exactly that and is met. When the
    // leaf becomes met the change travels through inner to outer, and the same chain of answers
    // turns outer false.
    outer._conditions = {{&inner, false}};
    int raised = 0;
    auto listening = outer.OnChanged.SubscribeScoped([&] { ++raised; });
    outer.Init();
    EXPECT_TRUE(outer.IsMet());
    leaf.Set(true);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(outer.IsMet());
    outer.Destroy();
    // outer's single Init() and Destroy() reach the leaf through inner, once each.
    EXPECT_EQ(leaf.inits, 1);
    EXPECT_EQ(leaf.destroys, 1);
}

TEST(ConditionCombinators, APairWithoutAConditionIsLoggedAndNeverMatches) {
    LogUtils::ClearChannels();
    std::vector<std::string> errors;
    auto recording = LogUtils::OnLog().SubscribeScoped([&](const LogData& data) {
        if (data.severity == LogSeverity::Error) errors.push_back(data.channel + ": " + data.GetMessage());
    });
    FakeCondition met(true);
    ConditionAND all;
    all._conditions = {{&met, true}, {nullptr, true}};
    ConditionOR any;
    // The empty pair expects false but still does not count as an unmet condition. The other pair
    // fails because its condition is met, so any match would have to come from the empty one.
    any._conditions = {{nullptr, false}, {&met, false}};

    all.Init();
    any.Init();
    // The report is made during Init(), once for each combinator, before any answer is asked for.
    EXPECT_THAT(errors, ElementsAre("UI: Null condition in ConditionPair on object 'ConditionAND'",
                                    "UI: Null condition in ConditionPair on object 'ConditionOR'"));
    EXPECT_FALSE(all.IsMet());
    EXPECT_FALSE(any.IsMet());
    // One from each combinator: the empty pair does not keep the valid one beside it from being
    // initialized, whichever comes first.
    EXPECT_EQ(met.inits, 2);
    all.Destroy();
    any.Destroy();
    EXPECT_EQ(met.destroys, 2);
}

}  // namespace
}  // namespace trelvik::testing
