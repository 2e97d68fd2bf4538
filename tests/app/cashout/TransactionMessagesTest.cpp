/*
 * Drives the payout messages controller through whole runs and checks which popup, if any, follows
 * from comparing its last snapshot of the payout list with the current list. A test first stores
 * the snapshot with Relaunch, then gives the current list with SetPayouts, then lets Run play the
 * ShowMessage routine to its end. The order matters, because a new controller takes its first
 * snapshot from storage. The world, storage and popups are shared within a test, so popup data and
 * logged events carry over from one relaunch to the next.
 */
#include <gtest/gtest.h>

#include "app/trust/AppRateSystem.h"
#include "tests/app/cashout/HistoryTestSupport.h"

namespace trelvik::testing {
namespace {

class TransactionMessagesTest : public HistoryTest {
protected:
    // The stored list as the last run left it, then a controller that comes up
    // after the storage (as one enabled late does).
    void Relaunch(const std::vector<Response_Payout>& stored) {
        storage->storedPayouts.MutableValue().payouts = stored;
        storage->storedPayouts.Save();
        world->Destroy(&messages->Object());
        world->RunFrame();
        // Replaces the messages pointer, so a pointer or reference to the earlier controller must
        // not be used after a Relaunch.
        world->Build([&] { messages = &HistoryScreens::AddMessagesController(*world, *states); });
    }

    // Runs ShowMessage; closes each popup it opens with the back key and
    // returns the popups in order and the frames the run took.
    std::vector<UIStateBase*> Run(int* frames = nullptr) {
        std::vector<UIStateBase*> shown;
        auto handle = world->Routines().Start(messages->ShowMessage());
        int count = 0;
        // The bound of 2000 turns ends the test run even if the routine never finishes; count then
        // reaches 2000 instead of the test hanging.
        for (; world->Routines().IsRunning(handle) && count < 2000; ++count) {
            world->RunFrame();
            auto* active = ui->ActiveState();
            if (active == &states->congratulationsPopup || active == &states->transactionFailPopup) {
                shown.push_back(active);
                // This half second is not part of count, which goes up by one per loop turn. The
                // popup must be gone by the next turn, since one still active then would be
                // recorded twice.
                world->RunFor(0.5);
                ui->OnBack();
            }
        }
        if (frames) *frames = count;
        return shown;
    }

    // Turns each payout into text such as "1:pending", in list order, so that two lists compare by
    // id, status and position. The error code is left out of the comparison.
    std::vector<std::string> Statuses(const std::vector<Response_Payout>& payouts) {
        std::vector<std::string> out;
        for (const auto& p : payouts) out.push_back(std::to_string(p.id) + ":" + p.status);
        return out;
    }
};

TEST_F(TransactionMessagesTest, APendingPayoutIsAnnouncedOnceByHowItEnded) {
    BuildHistory();
    const struct {
        const char* name;
        std::vector<Response_Payout> snapshot;
        std::vector<Response_Payout> current;
        UIStateBase* shown;
    } cases[] = {
        {"success", {Payout(1, "pending")}, {Payout(1, "success")}, &states->congratulationsPopup},
        {"explained failure", {Payout(1, "pending")}, {Payout(1, "failed", "paypal_denied")},
         &states->transactionFailPopup},
        {"other failure", {Payout(1, "pending")}, {Payout(1, "failed", "card_expired")}, nullptr},
        {"only the first pending one is looked at",
         {Payout(1, "pending"), Payout(2, "pending")},
         {Payout(1, "pending"), Payout(2, "success")},
         nullptr},
        {"a missing one is skipped",
         {Payout(1, "pending"), Payout(2, "pending")},
         {Payout(2, "success")},
         &states->congratulationsPopup},
        {"nothing was pending", {Payout(3, "success")}, {Payout(3, "failed", "paypal_denied")}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch(c.snapshot);
        EXPECT_EQ(Statuses(messages->LastCheckedPayouts()), Statuses(c.snapshot))
            << "the first snapshot is the stored list";
        cashout->SetPayouts(c.current);
        const auto shown = Run();
        EXPECT_EQ(shown, c.shown ? std::vector<UIStateBase*>{c.shown} : std::vector<UIStateBase*>{});
        EXPECT_EQ(Statuses(messages->LastCheckedPayouts()), Statuses(c.current)) << "the snapshot is renewed";
        // The snapshot now matches the current list, so no status change is left to announce, not
        // even for payout 1, which stays pending in the fourth case.
        EXPECT_TRUE(Run().empty()) << "a second run shows nothing";
    }
    EXPECT_EQ(states->transactionFailPopup.Data, "PayPal denied the payout. Your coins are back in your balance.");
    // The popup keeps the data of the last case that opened it. That is the missing-payout case,
    // where 1 is passed over and 2 is announced.
    EXPECT_EQ(states->congratulationsPopup.Data.id, 2);
    EXPECT_EQ(EventsNamed("funnel_event", "step", "congratulation_cashout"), 1) << "logged once over the app's life";
    ASSERT_TRUE(AppRateSystem::Instance());
    EXPECT_EQ(AppRateSystem::Instance()->LastRatePopupSource(), RatePopupSource::Unknown)
        << "with Trustpilot reviews off no rate prompt follows the congratulations";
}

// Neither run opens a popup, so count is exactly the frames each took. The two are compared with
// each other, which keeps the test independent of how many frames an empty run needs.
TEST_F(TransactionMessagesTest, ARunWaitsAFrameOnlyWhenItLookedAtAPayout) {
    BuildHistory();
    int settled = 0;
    int pending = 0;
    Relaunch({Payout(3, "success")});
    cashout->SetPayouts(std::vector<Response_Payout>{Payout(3, "success")});
    Run(&settled);
    Relaunch({Payout(1, "pending")});
    cashout->SetPayouts(std::vector<Response_Payout>{Payout(1, "pending")});
    Run(&pending);
    EXPECT_EQ(pending, settled + 1) << "a payout still pending waits one frame; nothing pending ends at once";
}

// A nullopt list means no list is known, unlike an empty one. If such a run replaced the snapshot,
// the pending state of payout 1 would be lost and its later success would go without
// congratulations.
TEST_F(TransactionMessagesTest, WithoutAPayoutListTheSnapshotIsKeptForTheNextRun) {
    BuildHistory();
    Relaunch({Payout(1, "pending")});
    cashout->SetPayouts(std::nullopt);
    EXPECT_TRUE(Run().empty());
    EXPECT_EQ(Statuses(messages->LastCheckedPayouts()), (std::vector<std::string>{"1:pending"}));
    cashout->SetPayouts(std::vector<Response_Payout>{Payout(1, "success")});
    EXPECT_EQ(Run(), (std::vector<UIStateBase*>{&states->congratulationsPopup}));
}

}  // namespace
}  // namespace trelvik::testing
