/*
 * Drives the static funnel logger through two launches and checks two records of it: the events
 * that reached the analytics kit and the step list kept in storage. Build sets up a launch with a
 * given consent, and a second Build in the same test acts as a relaunch over the same data. The
 * stored list decides whether a step counts as new, whatever became of its event.
 */
#include <gtest/gtest.h>

#include "app/core/analytics/FunnelEvents.h"
#include "tests/app/core/analytics/AnalyticsTestSupport.h"

namespace trelvik::testing {
namespace {

using S = TermsAndConditionsStatus;

// Compares the whole parameter list, so an event with an extra parameter beside step is not
// counted.
int FunnelEventsSent(const kits::AnalyticsKit& kit, const std::string& step) {
    int count = 0;
    for (const auto& event : kit.Events())
        if (event.name == "funnel_event" && TextsOf(event.parameters) == Texts{{"step", step}}) ++count;
    return count;
}

TEST_F(AnalyticsFixture, AFunnelStepIsLoggedOnceOverTheAppsLifeAcrossRelaunches) {
    Build({.terms = S::Accepted});
    FunnelEvents::TryLogFunnelEvent("intro_slide_1");
    FunnelEvents::TryLogFunnelEvent("intro_slide_1");
    FunnelEvents::TryLogFunnelEvent("intro_slide_2");
    EXPECT_EQ(FunnelEventsSent(*analytics, "intro_slide_1"), 1);
    EXPECT_EQ(FunnelEventsSent(*analytics, "intro_slide_2"), 1);
    EXPECT_EQ(storage->storedTriggeredFunnelEvents.Value().list,
              (std::vector<std::string>{"intro_slide_1", "intro_slide_2"}));

    // The same data folder again: the steps are remembered.
    Build({.terms = S::Accepted});
    FunnelEvents::TryLogFunnelEvent("intro_slide_1");
    FunnelEvents::TryLogFunnelEvent("intro_slide_3");
    // Still 1, not 2: the event sent before the relaunch is the one counted here.
    EXPECT_EQ(FunnelEventsSent(*analytics, "intro_slide_1"), 1);
    EXPECT_EQ(FunnelEventsSent(*analytics, "intro_slide_3"), 1);
    EXPECT_EQ(storage->storedTriggeredFunnelEvents.Value().list,
              (std::vector<std::string>{"intro_slide_1", "intro_slide_2", "intro_slide_3"}));
}

TEST_F(AnalyticsFixture, AStepReachedWhileTrackingIsRefusedIsRecordedButNeverSent) {
    Build({.terms = S::Declined});
    FunnelEvents::TryLogFunnelEvent("trust_exit");
    EXPECT_EQ(FunnelEventsSent(*analytics, "trust_exit"), 0);
    EXPECT_EQ(storage->storedTriggeredFunnelEvents.Value().list, (std::vector<std::string>{"trust_exit"}));
    // --events still saw it once.
    ASSERT_NE(FindLogged("funnel_event"), nullptr);

    // Consent given later does not bring the step back, because it is already in the stored list.
    Build({.terms = S::Accepted});
    FunnelEvents::TryLogFunnelEvent("trust_exit");
    EXPECT_EQ(FunnelEventsSent(*analytics, "trust_exit"), 0);
}

}  // namespace
}  // namespace trelvik::testing
