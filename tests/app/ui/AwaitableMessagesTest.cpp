/*
 * Checks how the message controller works through its list of awaitable messages, first with timed
 * test messages in a bare world, then with the list that the booted main scene registers. The
 * fixture puts messages straight into the controller's list, and a check shows them one at a time.
 * Messages and completions write to one shared log, which the tests compare at chosen moments of
 * simulated time, so the order of its entries is what gets proved.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/earning/games/InstallGameMessageController.h"
#include "app/earning/games/UI_RedirectInstallGameMessageController.h"
#include "app/earning/offerwall/OfferwallCompletedOffersMessageController.h"
#include "app/earning/moneysafe/MoneySafeProgressAnimationMessage.h"
#include "app/earning/moneysafe/MoneySafeRedirectMessage.h"
#include "app/earning/offerwall/OfferwallNotificationRedirectMessageController.h"
#include "app/balance/CoinsCollectedMessageController.h"
#include "app/balance/GoalAnimationController.h"
#include "app/balance/PendingRewardsQueue.h"
#include "app/earning/tasks/TaskBalanceMessageController.h"
#include "app/earning/tasks/TasksAnimationsMessage.h"
#include "app/earning/tasks/TasksDeeplinkRedirectMessage.h"
#include "app/earning/tasks/TasksTutorialMessage.h"
#include "app/ui/InGameMessageController.h"
#include "app/ui/VpnReminderMessageController.h"
#include "app/ui/states/IAwaitableMessage.h"
#include "app/cashout/history/UI_TransactionMessagesController.h"
#include "engine/scene/World.h"
#include "tests/app/startup/StartupTestSupport.h"

namespace trelvik::testing {
namespace {

// A message that takes the given seconds and writes when it starts and ends.
class TimedMessage : public engine::Component, public IAwaitableMessage {
public:
    // Points at the fixture's log and has to be set before the message shows, as ShowMessage
    // writes through it at once.
    std::vector<std::string>* log = nullptr;
    std::string name;
    double seconds = 0;

    engine::Routine ShowMessage() override {
        log->push_back(name + " shows");
        // With zero seconds there is no wait, so both entries are written in one go.
        if (seconds > 0) co_await engine::WaitSeconds(seconds);
        log->push_back(name + " done");
    }
};

class AwaitableMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::World>();
        world->Build([&] {
            messages = &world->CreateObject("InGameMessageController")->AddComponent<InGameMessageController>();
        });
        world->RunFrame();
    }

    // The order of calls is the order of showing, since each message goes to the end of the
    // controller's list.
    TimedMessage& AddMessage(const std::string& name, double seconds) {
        TimedMessage* message = nullptr;
        world->Build([&] {
            message = &world->CreateObject(name)->AddComponent<TimedMessage>();
            message->log = &log;
            message->name = name;
            message->seconds = seconds;
        });
        messages->_awaitableMessagesOnFocus.push_back(message);
        return *message;
    }

    std::unique_ptr<engine::World> world;
    InGameMessageController* messages = nullptr;
    std::vector<std::string> log;
};

TEST_F(AwaitableMessagesTest, EachMessageRunsToItsEndInListOrderThenTheCompletion) {
    AddMessage("A", 1.0);
    AddMessage("B", 0);
    AddMessage("C", 0.5);
    messages->CheckMessagesOnFocus([&] { log.push_back("complete"); });
    EXPECT_TRUE(messages->IsMessageCheckInProgress());

    world->RunFor(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"A shows"})) << "B waits until A has ended";

    // A ends at 1.0, B takes no time and C needs 0.5, so about 1.5 seconds are enough and 2.5 have
    // passed in all.
    world->RunFor(2.0);
    EXPECT_EQ(log, (std::vector<std::string>{"A shows", "A done", "B shows", "B done", "C shows", "C done",
                                             "complete"}));
    EXPECT_FALSE(messages->IsMessageCheckInProgress());
}

TEST_F(AwaitableMessagesTest, ACheckDuringARunStartsNoSecondRunAndItsCompletionRunsWhenTheRunEnds) {
    AddMessage("A", 1.0);
    int third = 0;
    messages->CheckMessagesOnFocus([&] { log.push_back("first complete"); });
    world->RunFor(0.5);
    // Asked 0.5 seconds into A's one second, so the run is still open and this completion has to
    // queue behind the first.
    messages->CheckMessagesOnFocus([&] { log.push_back("second complete"); });
    world->RunFor(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"A shows"})) << "the second completion waits for the run";
    world->RunFor(2.0);
    EXPECT_EQ(log, (std::vector<std::string>{"A shows", "A done", "first complete", "second complete"}))
        << "the message ran once, and both completions ran, in order";

    // Once the run has ended, the next check runs again.
    messages->CheckMessagesOnFocus([&] { ++third; });
    world->RunFor(2.0);
    EXPECT_EQ(third, 1);
    // The four entries from before plus A's two from the new run; the third completion only
    // counts.
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(AwaitableMessagesTest, AMessageThatGoesAwayDoesNotHoldUpTheRun) {
    auto& gone = AddMessage("Gone", 1.0);
    // A hundred seconds is far more than the test runs, so only the destruction of Leaving can let
    // Last show.
    auto& leaving = AddMessage("Leaving", 100.0);
    AddMessage("Last", 0);
    // The test leaves the controller's list untouched, so the run itself has to get past the entry
    // whose object is gone.
    world->DestroyImmediate(&gone.Object());
    bool complete = false;
    messages->CheckMessagesOnFocus([&] { complete = true; });
    world->RunFor(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"Leaving shows"}));

    // Its object is destroyed while it shows: its routine ends with it.
    world->DestroyImmediate(&leaving.Object());
    world->RunFor(0.5);
    // There is no "Leaving done": the code after the wait did not run, yet the run went on to Last
    // and its completion.
    EXPECT_EQ(log, (std::vector<std::string>{"Leaving shows", "Last shows", "Last done"}));
    EXPECT_TRUE(complete);
}

// The list order decides which message shows first, so each position is pinned. A dynamic_cast
// gives null for another type as well as for an empty entry, so a check proves type and presence
// together.
TEST_F(AppFixture, TheMainSceneRegistersItsAwaitableMessagesInTheirOrder) {
    BootAnswering(false);
    world->RunFrame();
    auto* messages = InGameMessageController::Instance();
    ASSERT_NE(messages, nullptr);
    const auto& list = messages->_awaitableMessagesOnFocus;
    // Asserted rather than expected, because the indexes below run to 14 and need all 15 entries.
    ASSERT_EQ(list.size(), 15u);
    // The "tasks" link opens the task screen first, so the reward animation plays there.
    EXPECT_NE(dynamic_cast<TasksDeeplinkRedirectMessage*>(list[0].Get()), nullptr);
    EXPECT_NE(dynamic_cast<TasksAnimationsMessage*>(list[1].Get()), nullptr);
    // Right behind the reward animation, so it never holds the messages after it.
    EXPECT_NE(dynamic_cast<TaskBalanceMessageController*>(list[2].Get()), nullptr);
    EXPECT_NE(dynamic_cast<CoinsCollectedMessageController*>(list[3].Get()), nullptr);
    EXPECT_NE(dynamic_cast<GoalAnimationController*>(list[4].Get()), nullptr);
    EXPECT_NE(dynamic_cast<OfferwallCompletedOffersMessageController*>(list[5].Get()), nullptr);
    // Compared by address: the entry has to be the very queue that Instance() hands out.
    EXPECT_EQ(list[6].Get(), PendingRewardsQueue::Instance());
    EXPECT_NE(dynamic_cast<VpnReminderMessageController*>(list[7].Get()), nullptr);
    EXPECT_NE(dynamic_cast<OfferwallNotificationRedirectMessageController*>(list[8].Get()), nullptr);
    EXPECT_NE(dynamic_cast<MoneySafeProgressAnimationMessage*>(list[9].Get()), nullptr);
    EXPECT_NE(dynamic_cast<MoneySafeRedirectMessage*>(list[10].Get()), nullptr);
    // The first-game nudge, then the install link's popup after it.
    EXPECT_NE(dynamic_cast<InstallGameMessageController*>(list[11].Get()), nullptr);
    EXPECT_NE(dynamic_cast<UI_RedirectInstallGameMessageController*>(list[12].Get()), nullptr);
    EXPECT_NE(dynamic_cast<UI_TransactionMessagesController*>(list[13].Get()), nullptr);
    // Last: it waits for the home screen.
    EXPECT_NE(dynamic_cast<TasksTutorialMessage*>(list[14].Get()), nullptr);
}

}  // namespace
}  // namespace trelvik::testing
