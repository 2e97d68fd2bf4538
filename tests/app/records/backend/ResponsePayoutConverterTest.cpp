#include <gtest/gtest.h>

#include <chrono>

#include "app/records/backend/WebCallsClasses.h"
#include "tests/support/BackendFixtures.h"

namespace trelvik {
namespace {

using nlohmann::json;
using testsupport::ReadBackendFixture;

TEST(ResponsePayoutConverter, PayoutListSplitsRewardAndOptionByKind) {
    const auto payouts = ParseRecord<std::vector<Response_Payout>>(ReadBackendFixture("payouts_list.json"));
    ASSERT_EQ(payouts.size(), 3u);

    const auto& paypal = payouts[0];
    EXPECT_EQ(paypal.id, 3003);
    EXPECT_EQ(paypal.payout_option_type, PayoutOptionType::PayoutOption);
    EXPECT_FLOAT_EQ(paypal.amount, 5.25f);
    EXPECT_EQ(paypal.email, "jane.doe@example.test");
    EXPECT_EQ(paypal.status, "success");
    ASSERT_TRUE(paypal.payout_reward);
    ASSERT_EQ(paypal.payout_reward->credentialList.size(), 2u);
    EXPECT_EQ(paypal.payout_reward->credentialList[0].type, "url");
    EXPECT_EQ(paypal.payout_reward->credentialList[1].value, "7731");
    EXPECT_EQ(paypal.payout_reward->credentialList[1].credentialType, "pin");
    EXPECT_EQ(paypal.payout_reward->redemptionInstructions, "<p>Open the link and enter the code.</p>");
    EXPECT_FALSE(paypal.voucher_reward);
    ASSERT_TRUE(paypal.sponsored_payout_option);
    EXPECT_EQ(paypal.sponsored_payout_option->brand_name, "PayPal");
    EXPECT_FALSE(paypal.non_sponsored_payout_option);

    const auto& voucher = payouts[1];
    EXPECT_EQ(voucher.payout_option_type, PayoutOptionType::VoucherPayoutOption);
    ASSERT_TRUE(voucher.voucher_reward);
    EXPECT_EQ(voucher.voucher_reward->redeem_type, RedeemType::Code);
    EXPECT_EQ(voucher.voucher_reward->redeem_code, "COFFEE-10-XK22");
    EXPECT_FALSE(voucher.payout_reward);
    ASSERT_TRUE(voucher.non_sponsored_payout_option);
    EXPECT_EQ(voucher.non_sponsored_payout_option->vendor_name, "Coffee House");
    EXPECT_EQ(voucher.non_sponsored_payout_option->voucher_payout_option->coins_fee, 120000);
    EXPECT_FALSE(voucher.sponsored_payout_option);

    const auto& pending = payouts[2];
    EXPECT_EQ(pending.status, "pending");
    EXPECT_TRUE(pending.is_donation);
    EXPECT_FALSE(pending.payout_reward || pending.voucher_reward || pending.sponsored_payout_option ||
                 pending.non_sponsored_payout_option);
}

// The payout list is kept in storage by writing it and reading it back.
TEST(ResponsePayoutConverter, AMixedListRoundTripsByteForByte) {
    const auto payouts = ParseRecord<std::vector<Response_Payout>>(ReadBackendFixture("payouts_list.json"));

    const std::string first = SerializeRecord(payouts);
    const auto readBack = ParseRecord<std::vector<Response_Payout>>(first);
    EXPECT_EQ(readBack, payouts);
    EXPECT_EQ(SerializeRecord(readBack), first);

    // The split members travel only as "reward" and "payout_option".
    for (const char* internal : {"payout_reward", "voucher_reward", "sponsored_payout_option",
                                 "non_sponsored_payout_option"}) {
        EXPECT_EQ(first.find(internal), std::string::npos) << internal;
    }
    const auto written = json::parse(first);
    EXPECT_EQ(written[0]["payout_option"]["brand_name"], "PayPal");
    EXPECT_EQ(written[1]["payout_option"]["vendor_name"], "Coffee House");
    EXPECT_EQ(written[1]["reward"]["redeem_code"], "COFFEE-10-XK22");
    EXPECT_FALSE(written[2].contains("reward"));
    EXPECT_FALSE(written[2].contains("payout_option"));
}

TEST(ResponsePayoutConverter, PayoutOptionKindFollowsVendorName) {
    struct Case {
        const char* option;
        bool sponsored;
        bool vendor;
    };
    const Case cases[] = {
        {R"({"vendor_name": "Coffee House", "vendor_url": "u"})", false, true},
        {R"({"vendor_name": null})", false, true},
        {R"({"id": 4, "brand_name": "Amazon"})", true, false},
        {R"({})", true, false},
        {R"("paypal")", false, false},
        {R"(4)", false, false},
        {R"([{"vendor_name": "x"}])", false, false},
        {R"(null)", false, false},
    };
    for (const auto& c : cases) {
        const auto text = std::string(R"({"id": 1, "payout_option": )") + c.option + "}";
        const auto payout = ParseRecord<Response_Payout>(text);
        EXPECT_EQ(payout.sponsored_payout_option.has_value(), c.sponsored) << c.option;
        EXPECT_EQ(payout.non_sponsored_payout_option.has_value(), c.vendor) << c.option;
    }
}

TEST(ResponsePayoutConverter, RewardIsReadByThePayoutType) {
    const char* reward = R"("reward": {"redeem_type": 1, "redeem_url": "https://r.example.test/v", "redeem_code": "",
                                       "credentialList": [{"label": "Code", "value": "X1"}],
                                       "redemptionInstructions": "Use it"})";

    const auto asVoucher = ParseRecord<Response_Payout>(std::string(R"({"payout_option_type": 1, )") + reward + "}");
    ASSERT_TRUE(asVoucher.voucher_reward);
    EXPECT_FALSE(asVoucher.payout_reward);
    EXPECT_EQ(asVoucher.voucher_reward->redeem_type, RedeemType::Url);
    EXPECT_EQ(asVoucher.voucher_reward->redeem_url, "https://r.example.test/v");

    const auto asPayout = ParseRecord<Response_Payout>(std::string(R"({"payout_option_type": 0, )") + reward + "}");
    ASSERT_TRUE(asPayout.payout_reward);
    EXPECT_FALSE(asPayout.voucher_reward);
    EXPECT_EQ(asPayout.payout_reward->credentialList.at(0).value, "X1");
    EXPECT_EQ(asPayout.payout_reward->redemptionInstructions, "Use it");

    try {
        ParseRecord<Response_Payout>(R"({"reward": "COFFEE-10"})");
        ADD_FAILURE() << "a reward that is not an object was accepted";
    } catch (const RecordParseError& e) {
        EXPECT_EQ(e.Path(), "reward");
    }
}

TEST(ResponsePayoutConverter, WritesTheRewardThePayoutTypeHolds) {
    Response_Payout payout;
    payout.id = 9;
    payout.payout_option_type = PayoutOptionType::VoucherPayoutOption;
    payout.payout_reward = Response_Payout_Reward{{{"Code", "X1", "text", "pin"}}, "Use it"};

    // A voucher payout without a voucher reward is written with its payout reward.
    EXPECT_EQ(json(payout)["reward"], json::parse(R"({"credentialList": [{"label": "Code", "value": "X1",
                                                    "type": "text", "credentialType": "pin"}],
                                                    "redemptionInstructions": "Use it"})"));

    payout.voucher_reward = Response_Payout_Voucher_Reward{RedeemType::Code, "", "DEV-1"};
    EXPECT_EQ(json(payout)["reward"]["redeem_code"], "DEV-1");

    payout.payout_option_type = PayoutOptionType::PayoutOption;
    EXPECT_EQ(json(payout)["reward"]["redemptionInstructions"], "Use it");

    // The sponsored option wins over a vendor when both are held.
    payout.sponsored_payout_option = PayoutOptionData{};
    payout.sponsored_payout_option->brand_name = "PayPal";
    payout.non_sponsored_payout_option = VoucherVendorData{};
    payout.non_sponsored_payout_option->vendor_name = "Coffee House";
    EXPECT_EQ(json(payout)["payout_option"]["brand_name"], "PayPal");
    EXPECT_FALSE(json(payout)["payout_option"].contains("vendor_name"));
}

TEST(ResponsePayoutConverter, ReadingFillsAnExistingRecord) {
    Response_Payout payout;
    payout.id = 3003;
    payout.email = "jane.doe@example.test";
    from_json(json::parse(R"({"status": "success", "unknown": {"a": 1}})"), payout);
    EXPECT_EQ(payout.id, 3003);
    EXPECT_EQ(payout.email, "jane.doe@example.test");
    EXPECT_EQ(payout.status, "success");
}

TEST(ResponsePayoutConverter, GetPayoutOptionPrecedence) {
    PayoutOptionData known;
    known.id = 7;
    known.brand_name = "Known option";
    int lookups = 0;
    const Response_Payout::PayoutOptionLookup lookup = [&](std::int32_t id) -> const PayoutOptionData* {
        ++lookups;
        return id == known.id ? &known : nullptr;
    };

    Response_Payout payout;
    payout.payout_option_id = 7;
    payout.sponsored_payout_option = PayoutOptionData{};
    payout.sponsored_payout_option->brand_name = "Sponsored";
    payout.non_sponsored_payout_option = VoucherVendorData{};
    payout.non_sponsored_payout_option->vendor_name = "Vendor";
    payout.voucher_reward = Response_Payout_Voucher_Reward{};
    EXPECT_EQ(payout.GetPayoutOption(lookup)->BrandName(), "Sponsored");

    payout.sponsored_payout_option.reset();
    EXPECT_EQ(payout.GetPayoutOption(lookup)->BrandName(), "Vendor");

    payout.non_sponsored_payout_option.reset();
    EXPECT_EQ(payout.GetPayoutOption(lookup), nullptr) << "a voucher reward without an option has none";
    EXPECT_EQ(lookups, 0) << "and no lookup is made for it";

    payout.voucher_reward.reset();
    EXPECT_EQ(payout.GetPayoutOption(lookup)->BrandName(), "Known option");
    payout.payout_option_id = 8;
    EXPECT_EQ(payout.GetPayoutOption(lookup), nullptr);
    EXPECT_EQ(lookups, 2);
    EXPECT_EQ(payout.GetPayoutOption(nullptr), nullptr);
}

TEST(ResponsePayoutConverter, CreatedAtIsTheUtcMomentOfCreatedAtAndKept) {
    using namespace std::chrono;
    const auto expected = sys_days{2026y / January / 1} + 12h + 30min + nanoseconds{123456700};

    Response_Payout payout;
    payout.created_at = "2026-01-01T12:30:00.1234567Z";
    ASSERT_TRUE(payout.CreatedAt());
    EXPECT_EQ(*payout.CreatedAt(), expected);
    payout.created_at = "2030-01-01T00:00:00Z";
    EXPECT_EQ(*payout.CreatedAt(), expected) << "parsed on first use and kept";

    struct Case {
        const char* text;
        std::optional<sys_time<nanoseconds>> moment;
    };
    const Case cases[] = {
        {"2026-01-01T12:30:00Z", sys_days{2026y / January / 1} + 12h + 30min},
        {"2026-01-01T12:30:00", sys_days{2026y / January / 1} + 12h + 30min},
        {"2026-01-01T14:30:00.5+02:00", sys_days{2026y / January / 1} + 12h + 30min + 500ms},
        {"2025-12-31T23:00:00-01:30", sys_days{2026y / January / 1} + 30min},
        {"", std::nullopt},
        {"yesterday", std::nullopt},
        {"2026-02-30T00:00:00Z", std::nullopt},
        {"2026-01-01T24:00:00Z", std::nullopt},
        {"2026-01-01T12:30:00Zjunk", std::nullopt},
        {"2026-01-01T12:30:00.Z", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseBackendUtcTimestamp(c.text);
        ASSERT_EQ(parsed.has_value(), c.moment.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(*parsed, *c.moment) << c.text;
        }
    }
}

}  // namespace
}  // namespace trelvik
