/*
 * Checks what the analytics system does as it initialises: the properties of a first run, the
 * count of opening days, and the request for the instance id. Build makes the world and its
 * systems, with the stored values and the clock set beforehand, and a test then calls Initialize
 * itself. The outcome is read from storage and from the simulated kits. The kits and the data
 * folder outlast a second Build, which is how a relaunch is played. The last test boots the whole
 * app instead, for a property that waits for the app.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <chrono>

#include "app/startup/Initialization.h"
#include "tests/app/core/analytics/AnalyticsTestSupport.h"

namespace trelvik::testing {
namespace {

using namespace std::chrono;
using S = TermsAndConditionsStatus;

// Noon by default; the hour is given where a test needs the start or end of a UTC day.
system_clock::time_point Day(int y, unsigned m, unsigned d, int hour = 12) {
    return sys_days{year{y} / month{m} / day{d}} + hours{hour};
}

// Counts the calls rather than reading the value, since a property set twice to the same value
// looks the same in UserProperties.
int PropertyCalls(const kits::AnalyticsKit& kit, const std::string& name) {
    int count = 0;
    for (const auto& [property, value] : kit.UserPropertyCalls())
        if (property == name) ++count;
    return count;
}

// The hours 0 and 23 must not move the day. 1 March 2026 is 31 + 28 + 1 = 60, and the leap year
// 2028 ends on day 366.
TEST(UtcDayOfYear, CountsFromOneOnTheFirstOfJanuary) {
    EXPECT_EQ(TR_AnalyticsSystem::UtcDayOfYear(Day(2026, 1, 1, 0)), 1);
    EXPECT_EQ(TR_AnalyticsSystem::UtcDayOfYear(Day(2026, 12, 31, 23)), 365);
    EXPECT_EQ(TR_AnalyticsSystem::UtcDayOfYear(Day(2028, 12, 31)), 366);
    EXPECT_EQ(TR_AnalyticsSystem::UtcDayOfYear(Day(2026, 3, 1)), 60);
}

struct RetentionCase {
    const char* name;
    std::int64_t storedDay;  // 0: never opened
    system_clock::time_point today;
    int storedCount;
    int expectedCount;
    const char* expectedEvent;  // "" for none
};

// GoogleTest finds this overload by the parameter's type and prints the case name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const RetentionCase& c, std::ostream* os) { *os << c.name; }

class Retention : public AnalyticsFixture, public ::testing::WithParamInterface<RetentionCase> {};

// Only the day of the year is stored, and a day counts when it differs from the stored one. With
// 100 stored, 10 April 2027 is day 100 again and leaves the count at 3, while 2 January 2027 is
// day 2 and takes it from 13 to 14.
TEST_P(Retention, CountsDistinctOpeningDaysAndLogsTheMarkedOnes) {
    const auto& c = GetParam();
    Build({.terms = S::Accepted, .utcStart = c.today, .prepareStorage = [&c](StorageSystem& storage) {
               storage.storedLastOpenDate.SetValue(c.storedDay);
               storage.storedRetentionDays.SetValue(c.storedCount);
           }});
    system->Initialize();
    EXPECT_EQ(storage->storedRetentionDays.Value(), c.expectedCount);
    EXPECT_EQ(storage->storedLastOpenDate.Value(), TR_AnalyticsSystem::UtcDayOfYear(c.today));
    std::vector<std::string> activeDays;
    // Keeps only the names that begin with the prefix, so other events sent during Initialize do
    // not matter.
    for (const auto& name : SentNames())
        if (name.rfind("active_days_", 0) == 0) activeDays.push_back(name);
    if (std::string(c.expectedEvent).empty())
        EXPECT_TRUE(activeDays.empty());
    else
        EXPECT_EQ(activeDays, (std::vector<std::string>{c.expectedEvent}));
}

// Day 100 of 2026 is 10 April.
INSTANTIATE_TEST_SUITE_P(
    Table, Retention,
    ::testing::Values(RetentionCase{"FirstRunCountsNothing", 0, Day(2026, 4, 10), 0, 0, ""},
                      RetentionCase{"SameDayCountsNothing", 100, Day(2026, 4, 10, 23), 3, 3, ""},
                      RetentionCase{"SameDayOfTheYearAYearLaterCountsNothing", 100, Day(2027, 4, 10), 3, 3, ""},
                      RetentionCase{"FirstLaterDayLogsOne", 100, Day(2026, 4, 11), 0, 1, "active_days_1"},
                      RetentionCase{"ThirdDay", 100, Day(2026, 4, 12), 2, 3, "active_days_3"},
                      RetentionCase{"FifthDay", 100, Day(2026, 4, 12), 4, 5, "active_days_5"},
                      RetentionCase{"SixthDayLogsNothing", 100, Day(2026, 4, 12), 5, 6, ""},
                      RetentionCase{"SeventhDay", 100, Day(2026, 4, 12), 6, 7, "active_days_7"},
                      RetentionCase{"ThirtiethDay", 100, Day(2026, 4, 12), 29, 30, "active_days_30"},
                      RetentionCase{"AnEarlierDayOfTheYearCountsToo", 100, Day(2027, 1, 2), 13, 14,
                                    "active_days_14"}),
    [](const auto& info) { return std::string(info.param.name); });

// Initialize is called twice on purpose: the second call must not repeat the properties or the id
// request. For split_test_name one call is recorded although UserProperties holds no entry for it.
TEST_F(AnalyticsFixture, TheFirstRunSetsItsPropertiesOnceAndRecordsTheDay) {
    const auto start = Day(2026, 4, 10);
    Build({.terms = S::Accepted, .utcStart = start});
    system->Initialize();
    system->Initialize();

    const std::string seconds = std::to_string(duration_cast<std::chrono::seconds>(start.time_since_epoch()).count());
    const auto& properties = analytics->UserProperties();
    EXPECT_EQ(properties.at("custom_first_open_a"), seconds);
    EXPECT_EQ(properties.at("custom_first_open_b"), seconds);
    const int cohort = std::stoi(properties.at("split_test_cohort"));
    EXPECT_GE(cohort, 1);
    EXPECT_LE(cohort, 100);
    EXPECT_EQ(properties.count("split_test_name"), 0u);
    for (const char* name : {"custom_first_open_a", "custom_first_open_b", "split_test_cohort", "split_test_name"})
        EXPECT_EQ(PropertyCalls(*analytics, name), 1) << name;
    EXPECT_EQ(storage->storedLastOpenDate.Value(), 100);
    EXPECT_EQ(storage->storedRetentionDays.Value(), 0);
    // The instance id is asked for once.
    EXPECT_EQ(analytics->InstanceIdRequests(), 1);

    // A relaunch on a later day is no first run.
    Build({.terms = S::Accepted, .utcStart = start + days{1}});
    system->Initialize();
    // The kit counts across both launches, so one call in total means the relaunch set nothing.
    // The stored day is 100 and the new one 101, which takes the retention count from 0 to 1.
    EXPECT_EQ(PropertyCalls(*analytics, "custom_first_open_a"), 1);
    EXPECT_EQ(storage->storedRetentionDays.Value(), 1);
}

TEST_F(AnalyticsFixture, PowerUpBoostComesFromTheRemoteConfiguration) {
    Build({.terms = S::Accepted, .config = {{"power_up_boost", "double"}}});
    system->Initialize();
    EXPECT_EQ(analytics->UserProperties().at("power_up_boost"), "double");
}

TEST_F(AnalyticsFixture, TheInstanceIdSetsTheCrashUserIdAndLogsItsStep) {
    Build({.terms = S::Accepted});
    analytics->SetInstanceId("instance-42");
    analytics->SetAnswerDelay(1.0);
    system->Initialize();
    // The answer takes one second, and until it arrives the system must not report itself as
    // initialised.
    EXPECT_FALSE(system->IsInitialized());
    ASSERT_TRUE(world->RunUntil([&] { return system->IsInitialized(); }, 5));
    EXPECT_EQ(system->AnalyticsInstanceId(), std::optional<std::string>("instance-42"));
    EXPECT_EQ(analytics->CrashReportUserId(), "instance-42");
    const auto* step = FindLogged("init_step");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->Parameter("step"), "set_google_ad_id_completed");
}

// Here the request throws inside Initialize, so there is no answer to wait for. The exception goes
// to the crash reports and the system is ready when the call returns, without running a frame.
TEST_F(AnalyticsFixture, ARequestThatCannotStartInitialisesAtOnceWithoutAnId) {
    Build({.terms = S::Accepted});
    analytics->SetThrowOnInstanceIdRequest(true);
    system->Initialize();
    EXPECT_TRUE(system->IsInitialized());
    EXPECT_EQ(system->AnalyticsInstanceId(), std::nullopt);
    EXPECT_EQ(crash->Exceptions().size(), 1u);
    EXPECT_EQ(FindLogged("init_step"), nullptr);
}

// Unlike a request that throws, this one fails through its answer after two seconds, so the system
// stays uninitialised until then. The failure is logged, and no crash user id is set.
TEST_F(AnalyticsFixture, ARequestThatFailsLaterInitialisesWithoutAnIdSoTheStartUpGoesOn) {
    Build({.terms = S::Accepted});
    analytics->SetInstanceId(std::nullopt);
    analytics->SetAnswerDelay(2.0);
    system->Initialize();
    EXPECT_FALSE(system->IsInitialized());
    ASSERT_TRUE(world->RunUntil([&] { return system->IsInitialized(); }, 5));
    EXPECT_EQ(system->AnalyticsInstanceId(), std::nullopt);
    EXPECT_EQ(analytics->CrashReportUserId(), "");
    EXPECT_EQ(FindLogged("init_step"), nullptr);
    EXPECT_EQ(CountLogs("Analytics", "instance id request failed"), 1);
}

// There is no time limit within these 30 seconds: a failed answer ends the wait, silence does not.
TEST_F(AnalyticsFixture, AnUnansweredRequestKeepsTheSystemUninitialised) {
    Build({.terms = S::Accepted});
    analytics->SetWithholdAnswers(true);
    system->Initialize();
    world->RunFor(30);
    EXPECT_FALSE(system->IsInitialized());
}

// The whole app: the first run's "appsflyer_id" waits for the app to be initialised.
TEST_F(AppFixture, TheAttributionIdPropertyIsSetWhenTheAppHasInitialisedAndOnlyOnce) {
    BootAnswering(true);
    ASSERT_TRUE(RunUntilLogged("init_step", "firebase_installations_system_initialized"));
    EXPECT_EQ(analytics->UserProperties().count("appsflyer_id"), 0u);
    auto* initialization = Initialization::Instance();
    ASSERT_NE(initialization, nullptr);
    // Taken before the event is raised, so that the drop by one below shows that a listener
    // removed itself after its first call.
    const auto listeners = initialization->OnAppInitialized.ListenerCount();
    initialization->OnAppInitialized.Raise();
    EXPECT_EQ(analytics->UserProperties().at("appsflyer_id"), attribution->GetAttributionId());
    EXPECT_EQ(initialization->OnAppInitialized.ListenerCount(), listeners - 1);
    // With the listener gone, raising the event again must not set the property a second time.
    initialization->OnAppInitialized.Raise();
    EXPECT_EQ(PropertyCalls(*analytics, "appsflyer_id"), 1);
}

}  // namespace
}  // namespace trelvik::testing
