/*
 * Drives the redemption screens of a paid-out cashout through the shared HistoryTest fixture and
 * checks what the user sees, copies and opens. Two small builders make the payouts: one carries
 * reward credentials, the other a voucher with a code, a link or both. The link rules are tested
 * first as plain functions, then through the screens that use them. The screen tests share a
 * rhythm of activating a state, running the world for half a second, and then reading texts or
 * tapping buttons. Clipboard, opened links and logged events build up between steps, so a test
 * that counts them must clear them or allow for earlier entries.
 */
#include <gtest/gtest.h>

#include "app/cashout/redeem/RedemptionLinks.h"
#include "app/cashout/redeem/UI_RedemptionViews.h"
#include "tests/app/cashout/HistoryTestSupport.h"

namespace trelvik::testing {
namespace {

// An empty list still yields a payout with a reward, only without credentials, which is how the
// congratulations test uses it.
Response_Payout Sponsored(std::vector<Response_Payout_Reward_Credential> credentials) {
    Response_Payout payout = Payout(7, "success");
    payout.email = "dev.user@example.test";
    payout.payout_reward = Response_Payout_Reward{std::move(credentials), "Open the <b>link</b>"};
    return payout;
}

// The reward takes its link before its code, the reverse of this function's parameters. Both are
// strings, so a swap would compile and only show as a code in the place of a link.
Response_Payout VoucherPayout(RedeemType type, std::string code, std::string url) {
    Response_Payout payout = Payout(8, "success");
    payout.payout_option_type = PayoutOptionType::VoucherPayoutOption;
    payout.payout_option_id = 501;
    payout.voucher_reward = Response_Payout_Voucher_Reward{type, std::move(url), std::move(code)};
    VoucherVendorData vendor = Vendor("Coffee House", {});
    VoucherPayoutOptionData option = Voucher(501, 500);
    option.short_description = "10% off your coffee";
    option.discount_type = DiscountType::Percent;
    option.discount_value = 10.0f;
    // The option goes into the vendor before the vendor goes into the payout. The payout gets its
    // own copy, so a later change to the local vendor would not reach it.
    vendor.voucher_payout_option = option;
    payout.non_sponsored_payout_option = vendor;
    return payout;
}

TEST(RedemptionLinksTest, ALinkGetsItsSchemeAndOnlyWebLinksWithAHostOpen) {
    const struct {
        const char* value;
        const char* prefixed;
        bool opens;
    } cases[] = {
        {"gift.example/abc", "https://gift.example/abc", true},
        {"https://gift.example/x", "https://gift.example/x", true},
        {"HTTP://gift.example", "HTTP://gift.example", true},
        {"", "", false},
        {"javascript:alert(1)//https://", "javascript:alert(1)//https://", false},
        {"intent://x#Intent;S.url=https://gift.example;end", "intent://x#Intent;S.url=https://gift.example;end",
         false},
        {"trelvik://paypalredirect?code=1", "trelvik://paypalredirect?code=1", false},
        {"https:///nohost", "https:///nohost", false},
        {"https://user@/x", "https://user@/x", false},
        {"gift.example/a b", "https://gift.example/a b", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RedemptionLinks::Prefixed(c.value), c.prefixed);
        EXPECT_EQ(RedemptionLinks::IsOpenable(RedemptionLinks::Prefixed(c.value)), c.opens);
    }
}

TEST(RedemptionLinksTest, ValuesCannotEndOrAddMarkup) {
    // The address and the label are treated differently. In the address the quote and angle
    // brackets become %22, %3E and %3C; in the label the brackets are dropped and the rest stays,
    // so "</link><b>" is left as "/linkb".
    EXPECT_EQ(RedemptionLinks::LinkMarkup("https://x.example/\"><b>", "x.example</link><b>"),
              "<link=\"https://x.example/%22%3E%3Cb%3E\">x.example/linkb</link>");
    // Without a label there would be nothing to tap, so the result is empty rather than a link tag
    // around nothing.
    EXPECT_EQ(RedemptionLinks::LinkMarkup("https://x.example", ""), "");
    EXPECT_EQ(UI_RedemptionLinkText::Markup(Sponsored({{"Link", "gift.example/abc", "url", "link"}})),
              "<nobr><link=\"https://gift.example/abc\">gift.example/abc</link></nobr>");
    // A payout whose only credential is of type "text" gives no link at all, not an empty tag.
    EXPECT_EQ(UI_RedemptionLinkText::Markup(Sponsored({{"Code", "1234", "text", "code"}})), "");
}

TEST_F(HistoryTest, TheRedeemScreenShowsALinkRewardAndItsButtonOpensTheLink) {
    BuildHistory(false);
    const auto payout = Sponsored({{"Your gift card", "gift.example/abc", "url", "link"}});
    states->redeemDetails.Activate(payout, false);
    world->RunFor(0.5);
    EXPECT_EQ(TextOf(states->redeemDetails, "LinkName"), "Your gift card");
    EXPECT_EQ(TextOf(states->redeemDetails, "Link"),
              "<nobr><link=\"https://gift.example/abc\">gift.example/abc</link></nobr>");
    EXPECT_EQ(TextOf(states->redeemDetails, "PayoutInfo"), "We sent $12.50 to dev.user@example.test");
    EXPECT_EQ(TextOf(states->redeemDetails, "Instructions"), "Open the <b>link</b>");
    EXPECT_EQ(TextOf(states->redeemDetails, "SecurityCode"), "") << "no \"text\" credential";
    ASSERT_TRUE(Tap(states->redeemDetails, "CopySecurityCodeButton"));
    EXPECT_EQ(Clipboard(), "") << "nothing to copy";
    ASSERT_TRUE(Tap(states->redeemDetails, "RedeemLinkButton"));
    EXPECT_EQ(Opened(), (std::vector<std::string>{"https://gift.example/abc"}));

    // A link that is no web link is not opened.
    states->redeemDetails.Activate(Sponsored({{"Link", "javascript:alert(1)//https://", "url", "link"}}), false);
    world->RunFor(0.5);
    ASSERT_TRUE(Tap(states->redeemDetails, "RedeemLinkButton"));
    // The list still holds the link from the first tap, so a size of one means the second tap
    // added nothing.
    EXPECT_EQ(Opened().size(), 1u);
}

TEST_F(HistoryTest, TheSecurityCodeIsCopiedAndItsConfirmationFadesInStaysAndFadesOutAndATapRestartsIt) {
    BuildHistory(false);
    states->redeemDetails.Activate(Sponsored({{"Security code", "1234-5678", "text", "code"}}), false);
    world->RunFor(0.5);
    EXPECT_EQ(TextOf(states->redeemDetails, "SecurityCodeName"), "Security code");
    EXPECT_EQ(TextOf(states->redeemDetails, "SecurityCode"), "1234-5678");
    auto* confirmation = Node(states->redeemDetails, "CodeCopied")->GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(confirmation->alpha, 0);
    ASSERT_TRUE(Tap(states->redeemDetails, "CopySecurityCodeButton"));
    EXPECT_EQ(Clipboard(), "1234-5678");
    // The times here follow the curve tested below: a rise from 0 to 0.5 s, full until 2.5 s, and
    // a fall until 3.0 s. A quarter second is halfway up, with a tolerance because time advances
    // in frames.
    world->RunFor(0.25);
    EXPECT_NEAR(confirmation->alpha, 0.5f, 0.1f);
    world->RunFor(0.75);  // t = 1.0: shown
    EXPECT_FLOAT_EQ(confirmation->alpha, 1);
    ASSERT_TRUE(Tap(states->redeemDetails, "CopySecurityCodeButton"));
    EXPECT_LT(confirmation->alpha, 0.1f) << "a new tap starts over";
    // This wait tells a restart from a tap that is ignored. Counted from the second tap the time
    // is 2.4 s, still within the full stretch; counted from the first it would be about 3.4 s and
    // the alpha already 0.
    world->RunFor(2.4);
    EXPECT_FLOAT_EQ(confirmation->alpha, 1) << "2.4 s after the second tap it still shows";
    // 2.4 + 0.35 = 2.75 s, the middle of the fade out; the next half second passes the end at 3.0
    // s.
    world->RunFor(0.35);
    EXPECT_NEAR(confirmation->alpha, 0.5f, 0.1f);
    world->RunFor(0.5);
    EXPECT_FLOAT_EQ(confirmation->alpha, 0);

    // Times before the start and after the end must give 0 as well, so the curve is held at both
    // ends rather than extended.
    const struct {
        double t;
        float alpha;
    } curve[] = {{-1, 0}, {0, 0}, {0.25, 0.5f}, {0.5, 1}, {2.5, 1}, {2.75, 0.5f}, {3.0, 0}, {9, 0}};
    for (const auto& point : curve)
        EXPECT_FLOAT_EQ(UI_RedemptionSecurityCodeClipboardButton::ConfirmationAlpha(point.t), point.alpha) << point.t;
}

TEST_F(HistoryTest, TheVoucherPopupShowsItsCodeOrLinkAndUseNowCopiesAndOpensWhatItHas) {
    BuildHistory();
    const struct {
        RedeemType type;
        const char* code;
        const char* url;
        bool codeShown;
        const char* copied;
        std::vector<std::string> opened;
    } cases[] = {
        {RedeemType::Code, "ABC", "", true, "ABC", {}},
        {RedeemType::Url, "", "https://v.example", false, "", {"https://v.example"}},
        {RedeemType::Code, "ABC", "https://v.example", true, "ABC", {"https://v.example"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Each case expects exact clipboard contents, opened links and event counts of 1, so the
        // traces of the case before must go first.
        engine::PlatformBridge::Instance().Reset();
        logged.clear();
        // Going home first takes the previous case's popup off the screen, so each activation
        // starts from the same state.
        ui->ChangeState(&homeState, false);
        world->RunFor(0.5);
        states->voucherRedeemPopup.Activate(VoucherPayout(c.type, c.code, c.url), false);
        world->RunFor(0.5);
        EXPECT_EQ(Node(states->voucherRedeemPopup, "CodeContainer")->ActiveSelf(), c.codeShown);
        // The link area follows the redeem type, not the presence of a link. The third case has a
        // link but is of type Code: the link stays hidden, yet Use now both copies the code and
        // opens the link.
        EXPECT_EQ(Node(states->voucherRedeemPopup, "LinkContainer")->ActiveSelf(), c.type == RedeemType::Url);
        EXPECT_TRUE(Node(states->voucherRedeemPopup, "CodeTitle")->ActiveSelf());
        EXPECT_EQ(TextOf(states->voucherRedeemPopup, "Code"), c.code);
        EXPECT_EQ(TextOf(states->voucherRedeemPopup, "Discount"), "10%");
        EXPECT_EQ(TextOf(states->voucherRedeemPopup, "ShortDescription"), "10% off your coffee");
        ASSERT_TRUE(Tap(states->voucherRedeemPopup, "UseNowButton"));
        EXPECT_EQ(Clipboard(), c.copied);
        EXPECT_EQ(Opened(), c.opened);
        // The conversion to std::string makes this compare text; two const char* values would be
        // compared by address.
        EXPECT_EQ(Node(states->voucherRedeemPopup, "CopiedTitle")->ActiveSelf(), std::string(c.copied) != "");
        EXPECT_EQ(EventsNamed("voucher_funnel", "step", "coupon_use_now_history_screen"), 1);
        EXPECT_EQ(EventsNamed("voucher_funnel", "merchant", "Coffee House"), 1);
    }
    // The popup still holds the last case, whose link area is hidden, so the link text is filled
    // in whatever the type.
    EXPECT_EQ(TextOf(states->voucherRedeemPopup, "Link"), "<link=\"https://v.example\">https://v.example</link>");
}

TEST_F(HistoryTest, ABoughtVoucherEndsItsCashoutOnceHoweverItsPopupClosesAndUseLaterAfterItsNote) {
    BuildHistory();
    // Brings the process to the point just after a voucher purchase: the answer itself opens the
    // popup, and the process stays in its voucher payout until that popup is dealt with.
    auto bought = [&] {
        Response_CreatePayout answer;
        answer.payout = VoucherPayout(RedeemType::Code, "ABC", "");
        answer.payout->id = 20;
        process->ProcessPayoutRequestResponse(answer);
        world->RunFor(0.5);
        EXPECT_EQ(ui->ActiveState(), &states->voucherRedeemPopup);
        EXPECT_TRUE(process->IsVoucherPayout());
    };
    SimpleEvent completed;
    int completions = 0;
    // The subscription lasts only as long as this variable, so it must stay in scope until the
    // last count is checked.
    auto counting = completed.SubscribeScoped([&] { ++completions; });
    process->_onCashoutCompleted = &completed;

    // Closed by the back key.
    bought();
    ui->OnBack();
    world->RunFor(0.5);
    EXPECT_FALSE(process->IsVoucherPayout());
    EXPECT_EQ(completions, 1);

    // Use later, by a tap beside the popup: the note first, then the end.
    bought();
    logged.clear();
    UIFaderPopup::Instance()->OnFaderClick();
    world->RunFor(0.5);
    EXPECT_EQ(EventsNamed("voucher_funnel", "step", "coupon_use_later_cashout_screen"), 1);
    EXPECT_EQ(ui->ActiveState(), &states->genericPopup);
    EXPECT_EQ(states->genericPopup.Data.genericScreenData.titleKey, "voucher_use_later_title");
    // Leaving the popup for the note also closes it, but the cashout must end only when the note
    // closes. Ending at both points would bring the count to 3 instead of 2.
    EXPECT_TRUE(process->IsVoucherPayout()) << "the popup's close did not end it before the note";
    EXPECT_EQ(completions, 1);
    ui->OnBack();
    world->RunFor(0.5);
    EXPECT_FALSE(process->IsVoucherPayout());
    EXPECT_EQ(completions, 2);

    // From the history, use later ends nothing.
    states->voucherRedeemPopup.Activate(VoucherPayout(RedeemType::Code, "ABC", ""), false);
    world->RunFor(0.5);
    logged.clear();
    ASSERT_TRUE(Tap(states->voucherRedeemPopup, "UseLaterButton"));
    world->RunFor(0.5);
    EXPECT_EQ(EventsNamed("voucher_funnel", "step", "coupon_use_later_history_screen"), 1);
    ui->OnBack();
    world->RunFor(0.5);
    EXPECT_EQ(completions, 2);
}

TEST_F(HistoryTest, TheCongratulationsPopupShowsTheAmountAndTheProvider) {
    BuildHistory();
    Response_Payout payout = Sponsored({});
    PayoutOptionData option = Option(2, "Tremendous", "tremendous");
    option.large_image_url = "https://img.example.test/tremendous.png";
    payout.sponsored_payout_option = option;
    states->congratulationsPopup.Activate(payout, false);
    world->RunFor(0.5);
    EXPECT_EQ(TextOf(states->congratulationsPopup, "Amount"), "$12.50");
    EXPECT_EQ(TextOf(states->congratulationsPopup, "Info"), "Your $12.50 with Tremendous has arrived");
    // The provider's name came from the option inside the payout. With that gone and an id that
    // matches no option, the text must be left empty rather than show a sentence with a gap.
    payout.sponsored_payout_option.reset();
    payout.payout_option_id = 99;  // an option the app does not know
    ui->OnBack();
    world->RunFor(0.5);
    states->congratulationsPopup.Activate(payout, false);
    world->RunFor(0.5);
    EXPECT_EQ(TextOf(states->congratulationsPopup, "Info"), "") << "no provider, no text";
}

}  // namespace
}  // namespace trelvik::testing
