#include <gtest/gtest.h>

#include <ostream>

#include "tests/app/core/analytics/AnalyticsTestSupport.h"

namespace trelvik::testing {
namespace {

using S = TermsAndConditionsStatus;

struct GateCase {
    const char* name;
    S terms;
    bool consentInitialized;
    // What happens to an event logged in that state, and once tracking is
    // then allowed.
    bool sentAtOnce;
    bool sentOnceAllowed;
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class ConsentGate : public AnalyticsFixture, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ConsentGate, SendsQueuesOrDropsByTheTrackingDecision) {
    const auto& gate = GetParam();
    Build({.terms = gate.terms, .consentInitialized = gate.consentInitialized});
    system->LogEvent("probe", "key", "value");

    const std::vector<std::string> once{"probe"};
    EXPECT_EQ(SentNames(), gate.sentAtOnce ? once : std::vector<std::string>{});
    EXPECT_EQ(AttributionNames(), gate.sentAtOnce ? once : std::vector<std::string>{});

    // Tracking allowed afterwards: a queued event goes out, a dropped one never does.
    if (!gate.consentInitialized) world->Routines().Start(consent->Initialize(), consent);
    Decide(S::Accepted);
    world->RunFrames(3);
    EXPECT_EQ(SentNames(), gate.sentOnceAllowed ? once : std::vector<std::string>{});
    EXPECT_EQ(AttributionNames(), gate.sentOnceAllowed ? once : std::vector<std::string>{});
    // --events sees the event however the gate decides.
    ASSERT_NE(FindLogged("probe"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConsentGate,
    ::testing::Values(GateCase{"Yes", S::Accepted, true, true, true},
                      GateCase{"No", S::Declined, true, false, false},
                      GateCase{"Undecided", S::Unkown, true, false, true},
                      GateCase{"UndecidedWithStoredDeclineBeforeConsentInitialised", S::Declined, false, false, false},
                      GateCase{"UndecidedBeforeConsentInitialised", S::Unkown, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsFixture, EventsHeldForTheDecisionGoOutInOrderOnePerFrameThenNewOnesAtOnce) {
    Build();
    system->LogEvent("first");
    system->LogEvent("second", "n", "2");
    system->LogEvent("third");
    world->RunFrames(5);
    EXPECT_TRUE(SentNames().empty());
    EXPECT_EQ(CountLogs("Analytics", "Queued event: second"), 1);

    Decide(S::Accepted);
    world->RunFrame();
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"first"}));
    world->RunFrame();
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"first", "second"}));
    // A new event does not wait for the queue.
    system->LogEvent("fresh");
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"first", "second", "fresh"}));
    world->RunFrames(3);
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"first", "second", "fresh", "third"}));
    EXPECT_EQ(AttributionNames(), SentNames());
    EXPECT_EQ(TextsOf(analytics->Events()[1].parameters), (Texts{{"n", "2"}}));
}

TEST_F(AnalyticsFixture, HeldEventsAreDiscardedWithOneCountLineWhenConsentIsRefused) {
    Build();
    system->LogEvent("first");
    system->LogEvent("second");
    system->LogEvent("third");
    Decide(S::Declined);
    world->RunFrames(5);
    EXPECT_TRUE(SentNames().empty());
    EXPECT_TRUE(attribution->Events().empty());
    EXPECT_EQ(CountLogs("Analytics", "Discarded queued events due to GDPR decline. Count: 3"), 1);
    EXPECT_EQ(CountLogs("Analytics", "Discarded queued events"), 1);

    // A later undecided period starts a queue of its own.
    Decide(S::Unkown);
    system->LogEvent("later");
    Decide(S::Accepted);
    world->RunFrames(2);
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"later"}));
}

TEST_F(AnalyticsFixture, TheAnalyticsChannelShowsWhatWasSentQueuedOrDiscarded) {
    Build({.terms = S::Accepted});
    system->LogEvent("shown", TR_AnalyticsSystem::Parameters{{"a", "x"}, {"b", std::int64_t{7}}});
    EXPECT_EQ(CountLogs("Analytics", "[Analytics] LogEvent: shown; Parameters: {\n\ta: x,\n\tb: 7,\n}"), 1);
    system->LogEvent("bare");
    const auto lines = Logs("Analytics");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().message, "[Analytics] LogEvent: bare");

    Decide(S::Declined);
    system->LogEvent("refused");
    EXPECT_EQ(CountLogs("Analytics", "Discarded event: refused"), 1);
}

TEST_F(AnalyticsFixture, AThrowingKitLosesOnlyThatEvent) {
    Build({.terms = S::Accepted});
    analytics->SetThrowOnLogEvent("broken");
    system->LogEvent("broken");
    system->LogEvent("fine");
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"fine"}));
    // The attribution service does not get the lost event either.
    EXPECT_EQ(AttributionNames(), (std::vector<std::string>{"fine"}));
    const auto reports = crash->Exceptions();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].message.find("Failed to log event broken"), std::string::npos) << reports[0].message;
    EXPECT_EQ(Logs("Analytics", LogSeverity::Error).size(), 1u);
}

TEST_F(AnalyticsFixture, TheParameterlessAndDictionaryFormsEndInTheSameEvent) {
    Build({.terms = S::Accepted});
    system->LogEvent("no_dictionary", std::optional<TR_AnalyticsSystem::StringDictionary>{});
    TR_AnalyticsSystem::StringDictionary pairs{{"b", "2"}, {"skipped", std::nullopt}, {"a", "1"}};
    system->LogEvent("with_dictionary", pairs);
    ASSERT_EQ(analytics->Events().size(), 2u);
    EXPECT_TRUE(analytics->Events()[0].parameters.empty());
    // Dictionary order is kept; a null value is left out of the event.
    EXPECT_EQ(TextsOf(analytics->Events()[1].parameters), (Texts{{"b", "2"}, {"a", "1"}}));
    EXPECT_EQ(attribution->Events()[1].values, (Texts{{"b", "2"}, {"a", "1"}}));
    EXPECT_EQ(FindLogged("with_dictionary")->parameters, (Texts{{"b", "2"}, {"a", "1"}}));
}

}  // namespace
}  // namespace trelvik::testing
