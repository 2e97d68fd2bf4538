/*
 * Checks the transactions history screen: which rows a filter lists, what a row shows and opens,
 * and how pending payouts are polled until they settle. A test sets the payouts before
 * OpenHistory, which shows the rows and, with consent given, starts a status request for each
 * pending one. The requests collect in calls in the order they were made, and Reply(n, payout)
 * answers the nth. A settled answer updates the payout list, the stored copy and the rows, while a
 * pending or failed one leads to another attempt after a delay. Indices into calls therefore run
 * on through a test, across payouts and restarts.
 */
#include <gtest/gtest.h>

#include "app/cashout/history/TransactionErrorUtility.h"
#include "app/cashout/history/UI_TransactionView.h"
#include "engine/ui/RectUtility.h"
#include "tests/app/cashout/HistoryTestSupport.h"

namespace trelvik::testing {
namespace {

TEST_F(HistoryTest, EachRowShowsTheButtonItsPayoutCallsForAndItsTapOpensWhatFits) {
    Response_Payout voucher = Payout(3, "success");
    voucher.voucher_reward = Response_Payout_Voucher_Reward{RedeemType::Code, "", "ABC"};
    const struct {
        Response_Payout payout;
        TransactionsFilter filter;
        bool shown;
        bool failedColor;
    } cases[] = {
        {Payout(1, "failed", "paypal_denied"), TransactionsFilter::Failed, true, true},
        {Payout(2, "failed", "card_expired"), TransactionsFilter::Failed, false, true},
        {voucher, TransactionsFilter::Completed, true, false},
        {Payout(4, "success"), TransactionsFilter::Completed, true, false},
        {Payout(5, "pending"), TransactionsFilter::InProgress, true, false},
    };
    BuildHistory();
    // Runs parallel to cases by index, so a new case needs an entry at the same place here. The
    // nullptr belongs to the card_expired row, whose button is hidden and never tapped.
    UIStateBase* expected[] = {&states->transactionFailPopup, nullptr, &states->voucherRedeemPopup,
                               &states->transactionDetails, &states->genericPopup};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payout.id);
        cashout->SetPayouts(std::vector<Response_Payout>{c.payout});
        OpenHistory(c.filter);
        // Stops the test here if the row is missing, because front() on an empty list is
        // undefined.
        ASSERT_EQ(view->Elements().size(), 1u);
        auto* row = view->Elements().front();
        auto* button = row->_button.Get();
        EXPECT_EQ(button->Object().ActiveInHierarchy(), c.shown);
        // Both failed payouts get the failed color, including the one without a button, so the
        // color follows the status and the button follows the error code.
        EXPECT_EQ(row->_buttonImage.Get()->color == row->_failedColor, c.failedColor);
        if (c.shown) {
            EXPECT_TRUE(engine::EventSystem::Current(*world)->TapNode(button->Object()).clicked);
            world->RunFor(0.5);
            EXPECT_EQ(ui->ActiveState(), expected[n]);
        }
        // Stands outside the if so that the case without a button still uses up its slot in
        // expected.
        ++n;
    }
    // Each popup is opened by one case, so its data still belongs to that case after the loop.
    EXPECT_EQ(states->transactionFailPopup.Data, "PayPal denied the payout. Your coins are back in your balance.");
    EXPECT_EQ(states->voucherRedeemPopup.Data.id, 3);
    EXPECT_EQ(states->transactionDetails.Data.id, 4);
    EXPECT_EQ(states->genericPopup.Data.genericScreenData.infoKey, "processing_info");
    EXPECT_EQ(states->genericPopup.Data.genericScreenData.buttonKey, "ok");
}

// Codes match exactly and by case: "PAYPAL_DENIED" and an empty error have no explanation. The
// text key is the code with "_info" added, as "paypal_locked" gives "paypal_locked_info".
TEST(TransactionErrorUtilityTest, OnlyTheKnownCodesHaveAnExplanation) {
    for (const auto& [error, explained] : std::vector<std::pair<std::string, bool>>{
             {"paypal_denied", true}, {"api_error", true}, {"paypal_unclaimed_receiver_unconfirmed", true},
             {"card_expired", false}, {"", false}, {"PAYPAL_DENIED", false}}) {
        EXPECT_EQ(TransactionErrorUtility::HasErrorPopup(Payout(1, "failed", error)), explained) << error;
    }
    EXPECT_EQ(TransactionErrorUtility::InfoKey(Payout(1, "failed", "paypal_locked")), "paypal_locked_info");
}

// Payout 9 starts at index 0 and, by the time it settles, stands at index 1 behind the new payout
// 10. The entry must be found by id at that moment: writing to the index it had when polling began
// would overwrite 10, and writing back the old list would drop it.
TEST_F(HistoryTest, ASettledPayoutTakesThePlaceOfItsIdInTheListAsItStandsWhenItSettles) {
    BuildHistory();
    cashout->SetPayouts(std::vector<Response_Payout>{Payout(9, "pending"), Payout(1, "success")});
    OpenHistory(TransactionsFilter::InProgress);
    EXPECT_EQ(ListedIds(), (std::vector<int>{9}));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, 9);

    Reply(0, Payout(9, "pending"));
    world->RunFor(1.0);
    // One second after the first answer there is still one request, and after 2.5 seconds there
    // are two, so the delay between attempts lies between those times.
    EXPECT_EQ(calls.size(), 1u) << "the next attempt waits for its delay";
    world->RunFor(1.5);
    ASSERT_EQ(calls.size(), 2u);
    // Meanwhile a new payout goes first.
    cashout->SetPayouts(std::vector<Response_Payout>{Payout(10, "success"), Payout(9, "pending"), Payout(1, "success")});
    Reply(1, Payout(9, "pending"));
    world->RunFor(2.5);
    ASSERT_EQ(calls.size(), 3u);
    // Forgets the earlier requests, so that the check_status request found below must come from
    // the settled payout and not from opening the screen.
    http->ClearRequests();
    Reply(2, Payout(9, "success"));

    // No frame has run since the reply, so the list, the stored copy and the rows are all updated
    // within the handling of the answer itself.
    EXPECT_EQ(Ids(*cashout->Payouts()), (std::vector<int>{10, 9, 1}));
    EXPECT_EQ(cashout->Payouts()->at(1).status, "success");
    EXPECT_EQ(StoredIds(), (std::vector<int>{10, 9, 1}));
    EXPECT_EQ(storage->storedPayouts.Value().payouts.at(1).status, "success");
    EXPECT_TRUE(ListedIds().empty()) << "the row leaves \"In progress\" at once";
    EXPECT_EQ(view->_emptyText.Get()->text, "No payouts here yet: In progress");
    EXPECT_FALSE(view->Poller().IsPolling(9));
    Settle();
    EXPECT_GE(RequestsTo(Api("/user/check_status")).size(), 1u) << "the data is refreshed";
    // Ten seconds is several times the delay between attempts, so a poll still going would have
    // sent a fourth request by now.
    world->RunFor(10);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(HistoryTest, APayoutPolledToFailureMovesToTheFailedRowsAndOneThatStaysPendingIsLeftAfterItsAttempts) {
    BuildHistory();
    cashout->SetPayouts(std::vector<Response_Payout>{Payout(5, "pending"), Payout(6, "pending")});
    RouteList({Payout(5, "failed", "paypal_denied"), Payout(6, "pending")});
    OpenHistory(TransactionsFilter::InProgress);
    ASSERT_EQ(calls.size(), 2u);
    // The test does not rely on which of the two payouts is asked about first. It looks up the
    // request for 5 and takes the other index, 0 or 1, for 6.
    std::size_t next5 = calls[0].id == 5 ? 0 : 1;
    std::size_t next6 = 1 - next5;
    Reply(next5, Payout(5, "failed", "paypal_denied"));
    // Payout 6: still pending, then a failed request, then pending again.
    Reply(next6, Payout(6, "pending"));
    world->RunFor(2.5);
    ASSERT_EQ(calls.size(), 3u);
    // An empty answer stands for the failed request. It uses up the second attempt of payout 6
    // without ending its polling, and call 3 is the third and last.
    Reply(2, std::nullopt);
    world->RunFor(2.5);
    ASSERT_EQ(calls.size(), 4u);
    Reply(3, Payout(6, "pending"));
    world->RunFor(10);
    // One call for payout 5 and three for payout 6 make four in all.
    EXPECT_EQ(calls.size(), 4u) << "three attempts, a failed request counting as one";
    EXPECT_FALSE(view->Poller().IsRunning());
    EXPECT_EQ(ListedIds(), (std::vector<int>{6})) << "the row stays pending";

    // Changing the filter is enough to show payout 5 among the failed rows, since its new status
    // is already in the list. Both payouts keep their places in storage.
    Controller().SetFilter(TransactionsFilter::Failed);
    EXPECT_EQ(ListedIds(), (std::vector<int>{5}));
    EXPECT_EQ(StoredIds(), (std::vector<int>{5, 6}));
    EXPECT_EQ(storage->storedPayouts.Value().payouts.front().error, "paypal_denied");
}

// The answer for 9 arrives when the list holds only 2 and 1. It must not add 9 back, yet the rows
// change from 9 to 2, because a settled answer refreshes the view even when there is no entry to
// replace.
TEST_F(HistoryTest, APayoutNoLongerListedIsSkippedButTheViewStillRefreshes) {
    BuildHistory();
    cashout->SetPayouts(std::vector<Response_Payout>{Payout(9, "pending")});
    OpenHistory(TransactionsFilter::InProgress);
    ASSERT_EQ(calls.size(), 1u);
    cashout->SetPayouts(std::vector<Response_Payout>{Payout(2, "pending"), Payout(1, "success")});
    Reply(0, Payout(9, "success"));
    EXPECT_EQ(Ids(*cashout->Payouts()), (std::vector<int>{2, 1}));
    EXPECT_EQ(ListedIds(), (std::vector<int>{2}));
}

TEST_F(HistoryTest, LosingFocusStopsThePollingDropsLateAnswersAndRegainingItStartsAgain) {
    BuildHistory();
    cashout->SetPayouts(std::vector<Response_Payout>{Payout(5, "pending")});
    RouteList({Payout(5, "pending")});
    OpenHistory(TransactionsFilter::InProgress);
    ASSERT_EQ(calls.size(), 1u);
    world->SetFocus(false);
    world->RunFrame();
    EXPECT_FALSE(view->Poller().IsRunning());
    // Answers the request sent before focus was lost. Stopping must also cut off requests already
    // under way, or this success would still change the list.
    Reply(0, Payout(5, "success"));
    ASSERT_TRUE(cashout->Payouts() && !cashout->Payouts()->empty());
    EXPECT_EQ(cashout->Payouts()->front().status, "pending") << "a late answer is ignored";
    world->RunFor(5);
    EXPECT_EQ(calls.size(), 1u);

    world->SetFocus(true);
    world->RunFrame();
    // Regaining focus sends a new request at once, without the delay between attempts, and it is
    // call 1 that counts from here on.
    ASSERT_EQ(calls.size(), 2u);
    Reply(1, Payout(5, "success"));
    ASSERT_TRUE(cashout->Payouts() && !cashout->Payouts()->empty());
    EXPECT_EQ(cashout->Payouts()->front().status, "success");

    // Leaving the screen stops it too.
    Settle();
    cashout->SetPayouts(std::vector<Response_Payout>{Payout(7, "pending")});
    // Started by hand, because the screen is already open and OpenHistory, which started the
    // polling before, is not called again.
    view->StartPolling();
    ASSERT_EQ(calls.size(), 3u);
    ui->OnBack();
    world->RunFor(0.5);
    // The screen has been left while call 2 was open, so its success must leave payout 7 pending.
    Reply(2, Payout(7, "success"));
    ASSERT_TRUE(cashout->Payouts() && !cashout->Payouts()->empty());
    EXPECT_EQ(cashout->Payouts()->front().status, "pending");
}

// The terms are declined before the screen opens. Payout 5 is pending and would otherwise give a
// row and a request, so an empty screen here comes from the missing consent and not from an empty
// list. The text stays blank too, since "No payouts here yet" would be untrue.
TEST_F(HistoryTest, WithoutConsentThereIsNoListNoTextAndNoPolling) {
    BuildHistory();
    cashout->SetPayouts(std::vector<Response_Payout>{Payout(5, "pending")});
    storage->SetTermsAndConditionsStatus(TermsAndConditionsStatus::Declined);
    OpenHistory(TransactionsFilter::InProgress);
    EXPECT_FALSE(view->VirtualList());
    EXPECT_TRUE(view->Elements().empty());
    EXPECT_EQ(view->_emptyText.Get()->text, "");
    EXPECT_TRUE(calls.empty());
}

TEST_F(HistoryTest, TheFilterTabsListTheirStatusAndAnEmptyOneSaysSo) {
    BuildHistory();
    cashout->SetPayouts(std::vector<Response_Payout>{Payout(3, "success"), Payout(2, "failed", "api_error"),
                                                     Payout(1, "success")});
    OpenHistory(TransactionsFilter::Completed);
    EXPECT_EQ(ListedIds(), (std::vector<int>{3, 1})) << "newest first, as listed";
    EXPECT_EQ(view->_emptyText.Get()->text, "");
    ASSERT_TRUE(Tap(states->transactions, "FilterFailed"));
    EXPECT_EQ(ListedIds(), (std::vector<int>{2}));
    ASSERT_TRUE(Tap(states->transactions, "FilterInProgress"));
    EXPECT_TRUE(ListedIds().empty());
    EXPECT_EQ(view->_emptyText.Get()->text, "No payouts here yet: In progress");
    // Only the tab in use is locked; moving from Failed to In progress makes the Failed tab
    // tappable again.
    EXPECT_FALSE(Node(states->transactions, "FilterInProgress")->GetComponent<engine::Button>()->interactable)
        << "the current tab takes no tap";
    EXPECT_TRUE(Node(states->transactions, "FilterFailed")->GetComponent<engine::Button>()->interactable);
}

TEST_F(HistoryTest, RowsShowCoinsForAVoucherAndMoneyOtherwiseAndStackBelowThePadding) {
    BuildHistory();
    Response_Payout voucher = Payout(2, "success");
    voucher.payout_option_type = PayoutOptionType::VoucherPayoutOption;
    VoucherVendorData vendor = Vendor("Coffee House", {});
    vendor.voucher_payout_option = Voucher(501, 12500);
    vendor.vendor_logo_url = "https://img.example.test/coffee.png";
    voucher.non_sponsored_payout_option = vendor;
    Response_Payout sponsored = Payout(1, "success");
    PayoutOptionData option = Option(7, "Visa", "tremendous");
    option.small_square_image_url = "https://img.example.test/visa.png";
    sponsored.sponsored_payout_option = option;
    cashout->SetPayouts(std::vector<Response_Payout>{voucher, sponsored});
    OpenHistory(TransactionsFilter::Completed);
    ASSERT_EQ(view->Elements().size(), 2u);
    // The voucher option costs 12500 coins, shown with a thousands separator and the coin sprite
    // in place of a currency sign.
    EXPECT_EQ(view->Elements()[0]->_amountText.Get()->text, "12,500<space=7px><sprite name=\"coin\">");
    EXPECT_EQ(view->Elements()[1]->_amountText.Get()->text, "$12.50");
    EXPECT_EQ(UI_TransactionView::IconOf(voucher), "https://img.example.test/coffee.png");
    EXPECT_EQ(UI_TransactionView::IconOf(sponsored), "https://img.example.test/visa.png");
    const float height = engine::RectUtility::Size(view->Elements()[0]->Object()).y;
    EXPECT_FLOAT_EQ(view->Elements()[0]->Object().Rect().anchoredPosition.y, -view->_topPadding);
    // Positions go down from the top, so they are negative. With a padding of 10 and a row height
    // of 100, the rows would stand at -10 and -110, with no gap between them.
    EXPECT_FLOAT_EQ(view->Elements()[1]->Object().Rect().anchoredPosition.y, -(view->_topPadding + height));
    EXPECT_FALSE(view->Elements()[0]->_dateText.Get()->Object().GetComponent<engine::Text>()->text.empty());
}

}  // namespace
}  // namespace trelvik::testing
