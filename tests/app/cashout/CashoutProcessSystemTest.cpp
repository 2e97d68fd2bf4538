/*
 * Runs the cashout process from the confirm tap to the popup it ends on, against a scripted HTTP
 * transport. A test builds the world, stores what the user gave, sets the answer to the create
 * request and confirms; it then reads the active state, the payloads sent and the stored payouts.
 * BuildProcess has to come before the other steps, because it clears routes, requests and stored
 * user data. Sponsored options and vouchers share the flow but differ in the data they ask for and
 * the popup they end on.
 */
#include <gtest/gtest.h>

#include "tests/app/cashout/CashoutProcessTestSupport.h"

namespace trelvik::testing {
namespace {

// The flag is_tremendous is not set here, so the process has to recognise this option by its
// provider name.
const PayoutOptionData kTremendous = Option(2, "Tremendous", "tremendous", 2.5f);

// Follows one cashout all the way and taps confirm three times: at the start, again in the same
// frame, and while the request is in flight. One payload at the end shows that the later two were
// dropped.
TEST_F(CashoutProcessTest, ASponsoredCashoutIsVerifiedSentOnceAndEndsOnItsPopupAtHome) {
    BuildProcess();
    StoreProfile();
    StoreEmail(-1, "dev.user@example.test");
    // One payout is listed beforehand, so the new one can be seen to go in front of it and the
    // count to rise from 1 to 2.
    cashout->SetPayouts(std::vector<Response_Payout>{Payout(1.0f, "success")});
    // The answer takes a second, so that a tap can come while the request is in flight.
    http->On(engine::HttpMethod::Post, Api("/user/payouts/create"))
        .ReplyWith(SealedReply(CreatedPayout(9)))
        .AfterSeconds(1);

    process->OpenCashoutOptionPopup(kTremendous);
    process->ConfirmCashout();
    EXPECT_EQ(Active(), &states->ingameLoading);
    process->ConfirmCashout();  // a second tap in the same frame
    // The request does not go out at once: the face check comes first, as the order of the logged
    // statuses below shows. Hence the wait before the third tap.
    ASSERT_TRUE(RunUntil([&] { return process->RequestInFlight(); }, 5));
    process->ConfirmCashout();  // and one while the request is in flight
    ASSERT_TRUE(RunUntil([&] { return Active() == &states->tremendousRequestedPopup; }, 5));

    const auto payloads = CreatePayloads();
    ASSERT_EQ(payloads.size(), 1u);
    EXPECT_EQ(payloads[0]["payout_option_id"], 2);
    EXPECT_EQ(payloads[0]["email"], "dev.user@example.test");
    EXPECT_EQ(payloads[0]["full_name"], "Dev User");
    EXPECT_EQ(payloads[0]["full_address"], "1 Loopback Lane");
    // The id sent is the one the controller holds for the current cashout; the retry test below
    // depends on it staying the same.
    EXPECT_EQ(payloads[0]["cashout_id"], cashout->CurrentCashoutId);
    ASSERT_TRUE(cashout->Payouts());
    ASSERT_EQ(cashout->Payouts()->size(), 2u);
    EXPECT_EQ(cashout->Payouts()->front().id, 9) << "the new payout goes first";
    EXPECT_EQ(storage->storedPayouts.Value().payouts.front().id, 9);
    // The mark has served its purpose once the popup is chosen, and must be gone before another
    // payout starts.
    EXPECT_FALSE(process->IsTremendousPayout());
    EXPECT_EQ(ProcessStatuses(), (std::vector<std::string>{"attempt", "provider_chosen", "details_filled_in",
                                                           "facetec", "processing"}));
    EXPECT_EQ(EventsNamed("funnel_event", "step", "transfer_requested"), 1);
    // The same answer once more.
    process->ProcessPayoutRequestResponse(CreatedPayout(9).get<Response_CreatePayout>());
    EXPECT_EQ(cashout->Payouts()->size(), 2u) << "a payout already listed is not listed twice";
    Settle();
    EXPECT_GE(RequestsTo(Api("/user/check_status")).size(), 1u) << "the data is refreshed";
}

// A time-out leaves open whether the backend made the payout. The process therefore reloads the
// data, and a new confirm repeats the same cashout_id, so that both requests can be recognised as
// one cashout.
TEST_F(CashoutProcessTest, ARetryAfterATimeOutSendsTheSameCashoutAndRefreshesTheData) {
    BuildProcess();
    StoreProfile();
    // Stored under the option's own id 2, where other tests use the loose entry -1.
    StoreEmail(2, "dev.user@example.test");
    http->On(engine::HttpMethod::Post, Api("/user/payouts/create")).Fail(engine::HttpError::Timeout);

    CashOut(kTremendous);
    EXPECT_EQ(Active(), &states->providerOption) << "the overlay closed; the option popup stays";
    EXPECT_GE(RequestsTo(Api("/user/check_status")).size(), 1u) << "a payout made anyway shows up";

    // Removes the failing create route, and with it the routes BuildProcess had set, so these are
    // registered again. The recorded requests stay, which is why two payloads are counted below.
    http->ClearRoutes();
    RouteStatus(StatusAnswer());
    RouteBalance(BalanceAnswer());
    RoutePayouts();
    RouteSessionToken();
    AnswerCreate(CreatedPayout(9));
    process->ConfirmCashout();
    Rest();
    const auto payloads = CreatePayloads();
    ASSERT_EQ(payloads.size(), 2u);
    EXPECT_EQ(payloads[0]["cashout_id"], payloads[1]["cashout_id"]) << "the backend sees one cashout";
    EXPECT_EQ(Active(), &states->tremendousRequestedPopup);
}

// A row with a title expects a popup. The two rows without one part ways: "invalid_user_status"
// leads to the ban screen, and an unknown error shows nothing and leaves the option popup open. No
// row may store a payout.
TEST_F(CashoutProcessTest, EachBackendErrorShowsItsPopupOrTheBanScreen) {
    const struct {
        const char* error;
        const char* title;
    } cases[] = {{"invalid_input", "invalid_input_title"},
                 {"invalid_email", "invalid_email_title"},
                 {"invalid_full_name", "invalid_full_name_title"},
                 {"invalid_full_address", "invalid_full_address_title"},
                 {"api_error", "no_options_error_title"},
                 {"invalid_user_status", nullptr},
                 {"something_else", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        BuildProcess();
        StoreProfile();
        StoreEmail(-1, "dev.user@example.test");
        AnswerCreate({{"error", c.error}});
        CashOut(kTremendous);
        if (c.title) {
            EXPECT_EQ(Active(), &states->genericPopup);
            EXPECT_EQ(ShownPopup().titleKey, c.title);
            // Derives the info key from the title key by swapping the last five letters:
            // "invalid_email_title" becomes "invalid_email_info".
            const std::string info = std::string(c.title).replace(std::string(c.title).size() - 5, 5, "info");
            EXPECT_EQ(ShownPopup().infoKey, info);
            EXPECT_EQ(ShownPopup().buttonKey, "ok");
        } else if (std::string(c.error) == "invalid_user_status") {
            EXPECT_EQ(ShownScreen(), "banned");
        } else {
            EXPECT_EQ(Active(), &states->providerOption) << "nothing is shown";
        }
        EXPECT_TRUE(storage->storedPayouts.Value().payouts.empty());
    }
}

// Here the error sits inside the payout and not beside it, so the answer does carry a payout with
// an id. It must still be treated as a failure: no popup, and nothing added to the list.
TEST_F(CashoutProcessTest, APayoutWithAnErrorOfItsOwnShowsAndStoresNothing) {
    BuildProcess();
    // Sets an empty list rather than none, so that Payouts() can be dereferenced at the end.
    cashout->SetPayouts(std::vector<Response_Payout>{});
    Response_Payout failed;
    failed.id = 4;
    failed.error = "x";
    Response_CreatePayout answer;
    answer.payout = failed;
    ui->ChangeState(&states->providerOption, false);
    process->ProcessPayoutRequestResponse(answer);
    world->RunFor(0.5);
    EXPECT_EQ(Active(), &states->providerOption);
    EXPECT_TRUE(cashout->Payouts()->empty());
}

// An entry of the option's own wins even when it is empty: in the third row the loose email is not
// used, and the error popup appears instead of a request. The loose entry serves just when the
// option has no entry at all, as in the second row.
TEST_F(CashoutProcessTest, TheEmailComesFromTheOptionThenTheLooseEntryAndAnEmptyOneSendsNothing) {
    const struct {
        std::map<int, std::string> stored;
        std::string sent;  // "" : the error popup, no request
    } cases[] = {{{{7, "a@bb.cd"}}, "a@bb.cd"},
                 {{{-1, "x@yy.zz"}}, "x@yy.zz"},
                 {{{7, ""}, {-1, "x@yy.zz"}}, ""},
                 {{}, ""}};
    for (const auto& c : cases) {
        BuildProcess();
        StoreProfile();
        for (const auto& [id, email] : c.stored) StoreEmail(id, email);
        AnswerCreate(CreatedPayout(9));
        CashOut(Option(7, "Visa", "giftcard"));
        const auto payloads = CreatePayloads();
        if (c.sent.empty()) {
            EXPECT_TRUE(payloads.empty());
            EXPECT_EQ(Active(), &states->genericPopup);
            EXPECT_EQ(ShownPopup().titleKey, "invalid_email_title");
            EXPECT_EQ(ShownPopup().infoKey, "invalid_email_info");
        } else {
            ASSERT_EQ(payloads.size(), 1u);
            EXPECT_EQ(payloads[0]["email"], c.sent);
            EXPECT_EQ(Active(), &states->transferRequestedPopup);
        }
    }
}

// The profile step opens when a sponsored cashout lacks an address, or lacks the gender while age
// and gender are asked for. The voucher row has every field empty and still goes through. An age
// such as "abc" counts as given.
TEST_F(CashoutProcessTest, TheProfileStepOpensForMissingDataOfASponsoredCashoutOnly) {
    const struct {
        bool voucher;
        const char* address;
        const char* name;
        bool ageAndGender;
        const char* age;
        const char* gender;
        bool profile;
    } cases[] = {{true, "", "", true, "", "", false},      {false, "A", "B", false, "", "", false},
                 {false, "A", "B", true, "30", "", true},   {false, "", "B", false, "", "", true},
                 {false, "A", "B", true, "abc", "mr", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.voucher ? "voucher " : "sponsored ") + c.address + "/" + c.name + "/" + c.age);
        BuildProcess();
        config->cashout_age_gender_enable.value = c.ageAndGender;
        storage->storedAddress.SetValue(c.address);
        storage->storedFullName.SetValue(c.name);
        storage->storedAge.SetValue(c.age);
        storage->storedGender.SetValue(c.gender);
        StoreEmail(-1, "dev.user@example.test");
        AnswerCreate(CreatedPayout(9, c.voucher));
        // CashOut takes a sponsored option, so a voucher is put into the option popup's data and
        // confirmed from there.
        if (c.voucher) {
            states->providerOption.Activate(
                ProviderOptionData::ForVoucher(Vendor("Coffee House", {Voucher(501, 120000)}), Voucher(501, 120000)),
                false);
            process->ConfirmCashout();
            Rest();
        } else {
            CashOut(kTremendous);
        }
        // While the profile popup is open the cashout is paused, not ended: the process still
        // counts as in progress and nothing has been sent.
        EXPECT_EQ(Active() == &states->profileDataPopup, c.profile);
        EXPECT_EQ(process->ProcessInProgress(), c.profile);
        EXPECT_EQ(CreatePayloads().size(), c.profile ? 0u : 1u);
        // The last row alone gets here: the first is a voucher, the third stops at the profile
        // step, and the others do not ask for age and gender.
        if (!c.voucher && !c.profile && c.ageAndGender) {
            EXPECT_EQ(CreatePayloads()[0]["age"], 0) << "an age that is no number goes as 0";
            EXPECT_EQ(CreatePayloads()[0]["gender"], "mr");
        }
    }
}

// With vouchers off, the option comes from the cashout data state and the missing profile is asked
// for on a full screen instead of a popup. Continue resumes the paused cashout, and a second click
// must not send it again.
TEST_F(CashoutProcessTest, TheClassicLayoutAsksOnItsScreenAndContinueSendsOnce) {
    BuildProcess(false);
    StoreEmail(-1, "dev.user@example.test");
    AnswerCreate(CreatedPayout(9));
    states->cashoutData.Activate(CashoutDataPopupData{false, Option(3, "Visa", "giftcard")}, false);
    process->ConfirmCashout();
    Rest();
    EXPECT_EQ(Active(), &states->profileData);
    StoreProfile();
    process->OnClickedProfileDataContinueButton();
    process->OnClickedProfileDataContinueButton();
    Rest();
    EXPECT_EQ(CreatePayloads().size(), 1u);
    EXPECT_EQ(Active(), &states->transferRequestedPopup);

    // Outside a cashout the continue button only goes back.
    ui->ChangeState(&states->profileData, false);
    // The cashout has ended, so the count of 1 from before must not grow.
    process->OnClickedProfileDataContinueButton();
    world->RunFor(0.5);
    EXPECT_EQ(CreatePayloads().size(), 1u);
}

// No email or profile is stored, and the purchase goes through without them. The voucher reward in
// the answer leads to the redeem popup, and the bought voucher leaves the local vendor list before
// the backend confirms it.
TEST_F(CashoutProcessTest, AVoucherIsBoughtWithoutProfileDataAndLeavesTheVendorList) {
    BuildProcess();
    StatusData status;
    status.voucher_vendors = std::vector<VoucherVendorData>{Vendor("Coffee House", {Voucher(501, 120000)})};
    server->MutableResponseCheckStatus() = status;
    // The refresh after the purchase is slow, so the status data seen here
    // is the app's own.
    http->ClearRoutes();
    // A reply after 60 seconds cannot arrive within the waits of this test, so it cannot replace
    // the vendor list that is checked below.
    http->On(engine::HttpMethod::Post, Api("/user/check_status")).ReplyWith(SealedReply(StatusAnswer())).AfterSeconds(60);
    RouteSessionToken();
    AnswerCreate(CreatedPayout(12, true));
    states->providerOption.Activate(
        ProviderOptionData::ForVoucher(Vendor("Coffee House", {Voucher(501, 120000)}), Voucher(501, 120000)), false);
    process->ConfirmCashout();
    // Waits for the popup itself instead of resting; if it does not come, the message names the
    // active state and the number of payloads.
    ASSERT_TRUE(RunUntil([&] { return Active() == &states->voucherRedeemPopup; }, 5))
        << Active()->Name() << " " << CreatePayloads().size();

    const auto payloads = CreatePayloads();
    ASSERT_EQ(payloads.size(), 1u);
    EXPECT_EQ(payloads[0]["voucher_payout_option_id"], 501);
    EXPECT_EQ(EventsNamed("voucher_funnel", "step", "coupon_confirm"), 1);
    EXPECT_TRUE(process->IsVoucherPayout());
    EXPECT_EQ(Active(), &states->voucherRedeemPopup);
    EXPECT_EQ(states->voucherRedeemPopup.Data.id, 12);
    ASSERT_TRUE(server->ResponseCheckStatus()->voucher_vendors);
    // The vendor had voucher 501 and no other, so once that is bought the vendor goes as well and
    // the list ends up empty.
    EXPECT_TRUE(server->ResponseCheckStatus()->voucher_vendors->empty()) << "its only voucher is gone";

    bool completed = false;
    SimpleEvent done;
    auto listening = done.SubscribeScoped([&] { completed = true; });
    // The process keeps a plain pointer to this local event. It is set back to null at the end of
    // the test, because the process outlives the event.
    process->_onCashoutCompleted = &done;
    // Closing the popup is what ends a voucher cashout: until then IsVoucherPayout stays true, and
    // the completion event follows within a few frames.
    process->OnVoucherRedeemPopupClosed();
    world->RunFrames(3);
    EXPECT_FALSE(process->IsVoucherPayout());
    EXPECT_TRUE(completed);
    process->_onCashoutCompleted = nullptr;
}

// Neither email nor profile is stored, yet the popup is the one for missing options. The option is
// therefore checked before the steps that would ask for the other data.
TEST_F(CashoutProcessTest, NoKnownOptionShowsTheNoOptionsErrorAndSendsNothing) {
    BuildProcess();
    states->providerOption.Data = {};
    process->ConfirmCashout();
    Rest();
    EXPECT_TRUE(CreatePayloads().empty());
    EXPECT_EQ(Active(), &states->genericPopup);
    EXPECT_EQ(ShownPopup().titleKey, "no_options_error_title");
}

// The failed request must clear the Tremendous mark. If it stayed set, the voucher bought next
// would end on the Tremendous popup.
TEST_F(CashoutProcessTest, AFailedTremendousRequestLeavesNoTremendousPopupForTheNextPayout) {
    BuildProcess();
    StoreProfile();
    StoreEmail(-1, "dev.user@example.test");
    AnswerCreate({{"error", "api_error"}});
    CashOut(kTremendous);
    EXPECT_EQ(ShownPopup().titleKey, "no_options_error_title");

    http->ClearRoutes();
    RouteStatus(StatusAnswer());
    RouteBalance(BalanceAnswer());
    RoutePayouts();
    RouteSessionToken();
    // The answer carries no voucher reward, so the plain transfer popup is expected and not the
    // redeem popup.
    AnswerCreate(CreatedPayout(10));
    states->providerOption.Activate(
        ProviderOptionData::ForVoucher(Vendor("Coffee House", {Voucher(501, 120000)}), Voucher(501, 120000)), false);
    process->ConfirmCashout();
    Rest();
    EXPECT_EQ(Active(), &states->transferRequestedPopup);
}

// Either sign is enough: "TREMENDOUS" matches without the flag, and "x" counts because of the
// flag. "giftcard" has neither and ends on the plain popup.
TEST_F(CashoutProcessTest, TheTremendousPopupFollowsTheProviderNameInAnyCaseOrTheFlag) {
    const struct {
        const char* provider;
        bool flag;
        bool tremendous;
    } cases[] = {{"TREMENDOUS", false, true}, {"x", true, true}, {"giftcard", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.provider);
        BuildProcess();
        StoreProfile();
        StoreEmail(-1, "dev.user@example.test");
        AnswerCreate(CreatedPayout(9));
        auto option = Option(5, "Brand", c.provider);
        option.is_tremendous = c.flag;
        CashOut(option);
        // The cast gives both branches the type UIStateBase*, which is what Active() returns.
        EXPECT_EQ(Active(), c.tremendous ? static_cast<UIStateBase*>(&states->tremendousRequestedPopup)
                                         : &states->transferRequestedPopup);
    }
}

}  // namespace
}  // namespace trelvik::testing
