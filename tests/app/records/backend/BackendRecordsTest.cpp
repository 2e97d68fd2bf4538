/*
 * Checks how the backend's JSON answers become records and how records become JSON again. Stored
 * answers are parsed and compared value by value, then written back and compared as whole
 * documents, so a change to a stored answer usually has to be followed in the expected values
 * here. Short texts written in the tests cover what the stored answers cannot: defaults, wrong
 * types, unknown enumeration numbers and the lenient reading of one member. The tests share
 * nothing but the stored files and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/records/backend/WebCallsClasses.h"
#include "tests/support/BackendFixtures.h"

namespace trelvik {
namespace {

using nlohmann::json;
using testsupport::ReadBackendFixture;
using testsupport::ReadBackendFixtureJson;

// The fixture as the client writes it back: everything but the members it does not know.
json WithoutUnknownMembers(json fixture, std::initializer_list<json::json_pointer> unknown) {
    // The fixture is taken by value, so the caller's copy keeps its members. Each pointer is split
    // into its parent and its last part: "/task_group/tasks/1/hint" erases "hint" from the second
    // task. The parent must exist in the fixture, while a last part that is absent erases nothing.
    for (const auto& pointer : unknown) {
        fixture[pointer.parent_pointer()].erase(pointer.back());
    }
    return fixture;
}

// Goes through the answer member by member, so a failure names the one that was misread. Optional
// parts are asserted before they are looked into, because reading an empty optional is undefined.
TEST(BackendRecords, FullStatusAnswerParsesToItsValues) {
    const auto status = ParseRecord<StatusData>(ReadBackendFixture("status_full.json"));

    EXPECT_EQ(status.trelvik_user_id, "5f0c2a8e-3b1d-4c7a-9e2f-8a6b4d1c0e93");
    EXPECT_EQ(status.ban_status, "not_banned");
    // The reason is read although the status says that there is no ban: the two members do not
    // depend on each other.
    EXPECT_EQ(status.ban_reason, "rolling_accounts_limit");
    EXPECT_EQ(status.face_accounts_rolling_limit, 3);
    EXPECT_EQ(status.vpn_ban_expires_at, "2026-01-02T04:04:05.0000000Z");
    EXPECT_TRUE(status.show_vpn_reminder);
    EXPECT_EQ(status.currency, "EUR");
    EXPECT_TRUE(status.facetec_checked);
    EXPECT_TRUE(status.use_ad_fallback);
    EXPECT_FLOAT_EQ(status.cashout_frequency, 24.0f);
    // The server's times are kept as the text that was sent, with all seven digits of the
    // fraction.
    EXPECT_EQ(status.server_time, "2026-01-02T03:04:05.1234567Z");
    EXPECT_TRUE(status.ping_required);
    EXPECT_TRUE(status.settings_update_success);
    EXPECT_FALSE(status.gdpr_request);
    ASSERT_TRUE(status.played_games);
    // The extra parentheses keep the macro from taking the comma inside the braces as the start of
    // another argument.
    EXPECT_EQ(*status.played_games, (std::vector<std::string>{"com.halvoric.blockblast", "com.halvoric.solitaire"}));
    EXPECT_EQ(status.suppress_if_installed, (std::vector<std::string>{"com.halvoric.solitaire"}));
    EXPECT_EQ(status.suppress_if_uninstalled, (std::vector<std::string>{"com.halvoric.mahjong"}));

    // Presence and size are checked together before front(), which needs a list that is not empty.
    ASSERT_TRUE(status.completed_offers && status.completed_offers->size() == 1);
    const auto& offer = status.completed_offers->front();
    EXPECT_EQ(offer.id, 9041);
    EXPECT_EQ(offer.provider_id, "tapjoy");
    EXPECT_EQ(offer.task_name, "level_10");
    EXPECT_EQ(offer.coins, 15000);
    EXPECT_EQ(offer.offer_icon_url, "https://cdn.example.test/offers/9041.png");

    ASSERT_TRUE(status.payout_options && status.payout_options->size() == 2);
    const auto& paypal = (*status.payout_options)[0];
    EXPECT_EQ(paypal.id, 1);
    EXPECT_EQ(paypal.BrandName(), "PayPal");
    EXPECT_EQ(paypal.ProviderUrl(), "https://www.paypal.com");
    EXPECT_EQ(paypal.ProviderLogoUrl(), "https://cdn.example.test/payout/paypal_l.png");
    EXPECT_TRUE(paypal.require_paypal_login);
    EXPECT_FLOAT_EQ(paypal.min_value, 5.0f);
    // The upper limit is optional, unlike the lower one: this option has one and the next has
    // none.
    ASSERT_TRUE(paypal.max_value);
    EXPECT_FLOAT_EQ(*paypal.max_value, 100.0f);
    const auto& tremendous = (*status.payout_options)[1];
    EXPECT_TRUE(tremendous.is_tremendous);
    EXPECT_TRUE(tremendous.donation);
    EXPECT_FLOAT_EQ(tremendous.min_value, 2.5f);
    EXPECT_FALSE(tremendous.max_value) << "no \"max_value\" means no upper limit";

    ASSERT_TRUE(status.voucher_vendors && status.voucher_vendors->size() == 1);
    const auto& vendor = status.voucher_vendors->front();
    EXPECT_EQ(vendor.BrandName(), "Coffee House");
    EXPECT_EQ(vendor.ProviderLogoUrl(), "https://cdn.example.test/vendors/coffee.png");
    ASSERT_EQ(vendor.voucher_payout_options.size(), 2u);
    EXPECT_EQ(vendor.voucher_payout_options[0].coins_fee, 120000);
    // The first option has a percentage with its value, 10, and the second is a gift without a
    // value, so both the present and the absent form of the discount are read.
    EXPECT_EQ(vendor.voucher_payout_options[0].discount_type, DiscountType::Percent);
    EXPECT_FLOAT_EQ(*vendor.voucher_payout_options[0].discount_value, 10.0f);
    EXPECT_EQ(vendor.voucher_payout_options[1].redeem_type, RedeemType::Url);
    EXPECT_EQ(vendor.voucher_payout_options[1].discount_type, DiscountType::Gift);
    EXPECT_FALSE(vendor.voucher_payout_options[1].discount_value);
    EXPECT_EQ(vendor.voucher_payout_options[1].discount_currency, "EUR");
    // The vendor carries a single option besides the list, and the two are read separately.
    ASSERT_TRUE(vendor.voucher_payout_option);
    EXPECT_EQ(vendor.voucher_payout_option->id, 501);

    ASSERT_TRUE(status.installed_games && status.installed_games->size() == 1);
    EXPECT_EQ(status.installed_games->front(), (InstalledAppData{"com.halvoric.blockblast", 412}));

    ASSERT_TRUE(status.game_ranks && status.game_ranks->size() == 3);
    EXPECT_EQ((*status.game_ranks)[0].state, GameRankState::Hyper);
    EXPECT_EQ((*status.game_ranks)[1].state, GameRankState::Slow);
    EXPECT_EQ((*status.game_ranks)[1].rank, 4);
    // None is not the zero of its enumeration: it travels as 99, as the enumeration test below
    // shows.
    EXPECT_EQ((*status.game_ranks)[2].state, GameRankState::None);
    EXPECT_EQ((*status.game_ranks)[2].app_type, AppType::Offerwall);

    ASSERT_TRUE(status.banners && status.banners->size() == 1);
    const auto& banner = status.banners->front();
    EXPECT_EQ(banner.id, "winter-event");
    EXPECT_FALSE(banner.show_timer_background);
    // This end time is a whole number, while the server's time above is text, so the two cannot
    // share a reader.
    EXPECT_EQ(banner.end_timestamp, 1767830400);
    // The texts are keyed by the language's English name. Looking up with at() fails the test when
    // a language is missing, and the umlaut shows that characters outside ASCII come through
    // unchanged.
    EXPECT_EQ(banner.texts.at("German").home_body, "Doppelte Münzen");
    EXPECT_EQ(banner.texts.at("English").info_button, "Play now");

    ASSERT_TRUE(status.referral_program);
    EXPECT_TRUE(status.referral_program->enabled);
    EXPECT_EQ(status.referral_program->max_friends, 10);
    EXPECT_EQ(status.referral_program->coins_gift, 150000);
    EXPECT_FLOAT_EQ(status.referral_program->pct_earnings, 0.15f);
    ASSERT_TRUE(status.referral_program->status);
    // The size is asserted, not just expected, because the next lines index into the list.
    ASSERT_EQ(status.referral_program->status->invitees.size(), 1u);
    EXPECT_EQ(status.referral_program->status->invitees[0].payout_count, 3);
    EXPECT_FLOAT_EQ(status.referral_program->status->invitees[0].commission_currency, 1.15f);

    ASSERT_TRUE(status.ad_milestone_coin_multipliers);
    EXPECT_FLOAT_EQ(status.ad_milestone_coin_multipliers->ad_special_offer_watched, 1.5f);
    EXPECT_FLOAT_EQ(status.ad_milestone_coin_multipliers->app_resume_ad_watched, 2.0f);
}

// The balance answer holds two kinds of task group, the ordinary one and the money safe's, and
// their members differ in type even where the names agree.
TEST(BackendRecords, FullBalanceAnswerParsesToItsValues) {
    const auto balance = ParseRecord<BalanceData>(ReadBackendFixture("balance_full.json"));

    EXPECT_EQ(balance.balance, 247000);
    EXPECT_EQ(balance.coin_goal, 500000);
    EXPECT_EQ(balance.coin_goal_bonus, 25000);
    EXPECT_TRUE(balance.coin_goal_enabled);
    EXPECT_FLOAT_EQ(balance.cashout, 2.47f);
    EXPECT_FLOAT_EQ(balance.cashout_max, 50.0f);
    EXPECT_EQ(balance.next_cashout_timestamp, "2026-01-02T05:04:05.0000000Z");
    EXPECT_EQ(balance.first_open_timestamp, "2025-11-30T08:12:44.5000000Z");
    EXPECT_EQ(balance.wallet_balance, 130000);
    EXPECT_EQ(balance.payout_count, 3);
    EXPECT_EQ(balance.active_period, 8);

    ASSERT_TRUE(balance.task_group);
    EXPECT_EQ(balance.task_group->coins, 20000);
    EXPECT_EQ(balance.task_group->id, "0d7c9a51-2f4e-4b8a-a1c3-6e5f7d8b9a02");
    ASSERT_EQ(balance.task_group->tasks.size(), 2u);
    // The two tasks are opposites: the first is unlocked and claimed, the second locked and
    // unclaimed, so each helper is seen giving both answers.
    const auto& adTask = balance.task_group->tasks[0];
    EXPECT_EQ(adTask.milestone, "ad_special_offer_watched");
    EXPECT_FALSE(adTask.IsLocked());
    EXPECT_TRUE(adTask.IsClaimed());
    EXPECT_FLOAT_EQ(adTask.rev_share, 0.2f);
    const auto& gameTask = balance.task_group->tasks[1];
    EXPECT_TRUE(gameTask.IsLocked());
    EXPECT_FALSE(gameTask.IsClaimed()) << "a progress above the target is not done";
    EXPECT_EQ(gameTask.position, 2);
    EXPECT_EQ(gameTask.task_mode, "game");

    ASSERT_TRUE(balance.money_safe);
    EXPECT_EQ(balance.money_safe->id, 77);
    EXPECT_EQ(balance.money_safe->current_keys, 4);
    EXPECT_EQ(balance.money_safe->keys_to_open, 6);
    EXPECT_EQ(balance.money_safe->unlocks_at, "2026-01-04T00:00:00Z");
    ASSERT_TRUE(balance.money_safe->task_group);
    // A number here, whereas the id of the ordinary task group above is text.
    EXPECT_EQ(balance.money_safe->task_group->id, 12);
    ASSERT_EQ(balance.money_safe->task_group->tasks.size(), 2u);
    const auto& claimed = balance.money_safe->task_group->tasks[0];
    EXPECT_EQ(claimed.keys, 2);
    // The task's unlock time is a number, while the safe's own member of the same name is text.
    EXPECT_EQ(claimed.unlocks_at, 1767398400);
    EXPECT_TRUE(claimed.claimed);
    // A task that has been claimed can no longer be claimed, even though its unlock time is
    // present.
    EXPECT_FALSE(claimed.IsClaimable());
    const auto& open = balance.money_safe->task_group->tasks[1];
    EXPECT_EQ(open.milestone, "lines_cleared");
    // No unlock time was sent, and the optional stays empty instead of turning into 0.
    EXPECT_FALSE(open.unlocks_at);
    EXPECT_FALSE(open.IsComplete());
}

// Writing a parsed answer gives back the answer minus the members the client does not
// know: a member name misspelt on either side shows up as a difference.
TEST(BackendRecords, ParsedAnswersWriteBackEveryMemberUnderItsWireName) {
    {
        // The written text is parsed again before the comparison, so the order of members and the
        // spacing do not matter, only names and values. Numbers count too: an amount read as a
        // float has to be written as the same short decimal, or it would differ from the stored
        // one.
        const auto fixture = ReadBackendFixtureJson("status_full.json");
        const auto written = json::parse(SerializeRecord(fixture.get<StatusData>()));
        // The list names the members of the stored answer that the record has no place for. A new
        // unknown member in that file has to be added here, and one the record learns to read has
        // to be taken out.
        EXPECT_EQ(written, WithoutUnknownMembers(fixture, {"/experiment_bucket"_json_pointer, "/debug_info"_json_pointer,
                                                           "/payout_options/1/future_member"_json_pointer}));
    }
    {
        const auto fixture = ReadBackendFixtureJson("balance_full.json");
        const auto written = json::parse(SerializeRecord(fixture.get<BalanceData>()));
        EXPECT_EQ(written, WithoutUnknownMembers(fixture, {"/server_region"_json_pointer,
                                                           "/task_group/tasks/1/hint"_json_pointer}));
    }
    {
        const auto fixture = ReadBackendFixtureJson("create_payout.json");
        const auto written = json::parse(SerializeRecord(fixture.get<Response_CreatePayout>()));
        // This answer holds no unknown members, so nothing is taken out before the comparison.
        EXPECT_EQ(written, fixture);
    }
}

TEST(BackendRecords, CreatePayoutAnswerCarriesThePayoutOrTheError) {
    const auto created = ParseRecord<Response_CreatePayout>(ReadBackendFixture("create_payout.json"));
    ASSERT_TRUE(created.payout);
    // A successful answer leaves the error as empty text, so the payout's presence tells the two
    // outcomes apart.
    EXPECT_EQ(created.error, "");
    EXPECT_EQ(created.payout->id, 3004);
    EXPECT_EQ(created.payout->status, "pending");
    ASSERT_TRUE(created.payout->sponsored_payout_option);
    EXPECT_TRUE(created.payout->sponsored_payout_option->is_tremendous);
    ASSERT_TRUE(created.payout->payout_reward);
    EXPECT_EQ(created.payout->payout_reward->redemptionInstructions, "You will receive an e-mail.");

    // The null payout reads as an absent one and is no parse error, while the error text beside it
    // is still taken.
    const auto failed = ParseRecord<Response_CreatePayout>(R"({"payout": null, "error": "invalid_email"})");
    EXPECT_FALSE(failed.payout);
    EXPECT_EQ(failed.error, "invalid_email");
}

TEST(BackendRecords, RequestBodiesTravelWithTheirWireNames) {
    const auto fixture = ReadBackendFixtureJson("requests.json");

    Request_CreatePayout create;
    create.cashout_id = 880011;
    create.payout_option_id = 1;
    create.email = "jane.doe@example.test";
    create.full_address = "1 Main Street, Springfield, 12345, US";
    create.full_name = "Jane Doe";

    Request_CreatePayoutAgeGender withAge;
    // Only the base part is assigned, so the common members are copied without touching the age
    // and gender. The ids are then overwritten, because the stored body has its own.
    static_cast<Request_CreatePayout&>(withAge) = create;
    withAge.cashout_id = 880012;
    withAge.payout_option_id = 2;
    withAge.age = 34;
    withAge.gender = "female";

    Request_CreatePayoutVoucher voucher;
    voucher.cashout_id = 880013;
    voucher.voucher_payout_option_id = 502;

    // Round brackets matter here: with braces the JSON library could take the record as the
    // element of a list and build an array around it.
    EXPECT_EQ(json(Request_Token{"fcm-token-0123456789"}), fixture["Request_Token"]);
    EXPECT_EQ(json(Request_GetPayoutDetails{3003}), fixture["Request_GetPayoutDetails"]);
    EXPECT_EQ(json(create), fixture["Request_CreatePayout"]);
    EXPECT_EQ(json(withAge), fixture["Request_CreatePayoutAgeGender"]);
    EXPECT_EQ(json(voucher), fixture["Request_CreatePayoutVoucher"]);

    // The development backend reads them back.
    EXPECT_EQ(fixture["Request_CreatePayoutAgeGender"].get<Request_CreatePayoutAgeGender>(), withAge);
    EXPECT_EQ(fixture["Request_CreatePayoutVoucher"].get<Request_CreatePayoutVoucher>(), voucher);
}

// A member that is missing and a member that is null both keep the record's default.
TEST(BackendRecords, MissingAndNullMembersKeepTheDefaults) {
    // Works on its own copy and replaces the value of each top-level member with null. Nested
    // members need no visit, as they vanish with their parent.
    const auto nullEveryMember = [](json fixture) {
        for (auto& member : fixture.items()) {
            member.value() = nullptr;
        }
        return fixture.dump();
    };

    const StatusData defaultStatus;
    // The empty object tries missing members and the line after it tries null ones. Both must
    // equal a record that was never parsed, so the whole record is compared and a newly added
    // member is covered as well.
    EXPECT_EQ(ParseRecord<StatusData>("{}"), defaultStatus);
    EXPECT_EQ(ParseRecord<StatusData>(nullEveryMember(ReadBackendFixtureJson("status_full.json"))), defaultStatus);
    EXPECT_FALSE(defaultStatus.banners) << "an answer without banners does not replace the configured ones";
    EXPECT_FALSE(defaultStatus.game_ranks);
    EXPECT_FALSE(defaultStatus.referral_program);

    const BalanceData defaultBalance;
    EXPECT_EQ(ParseRecord<BalanceData>("{}"), defaultBalance);
    EXPECT_EQ(ParseRecord<BalanceData>(nullEveryMember(ReadBackendFixtureJson("balance_full.json"))), defaultBalance);
    EXPECT_FALSE(defaultBalance.task_group) << "no task group leaves the current one unchanged";
    EXPECT_FALSE(defaultBalance.money_safe) << "no money safe means the feature is off";

    // Defaults that are not the type's zero.
    const auto task = ParseRecord<TaskData>(R"({"id": "t", "rev_share": null})");
    // A null has to leave 0.1 in place; storing the type's zero would pass for most members but
    // not for this one.
    EXPECT_FLOAT_EQ(task.rev_share, 0.1f);
    const auto banner = ParseRecord<BannerItem>(R"({"id": "b"})");
    EXPECT_TRUE(banner.show_timer_background);
    // One member is sent and the rest are left out, so these numbers are the record's own
    // defaults. Changing a default in the record means changing it here.
    const auto referral = ParseRecord<ReferralData>(R"({"enabled": true})");
    EXPECT_EQ(referral.invite_frequency, 5);
    EXPECT_EQ(referral.max_friends, 5);
    EXPECT_EQ(referral.cashouts_to_unlock_invites, 1);
    EXPECT_EQ(referral.cashouts_to_unlock_revenues, 3);
    EXPECT_EQ(referral.coins_gift, 200000);
    EXPECT_FLOAT_EQ(referral.pct_earnings, 0.1f);
    EXPECT_FALSE(referral.status);

    // A null inside a list is that element's default.
    const auto ranks = ParseRecord<StatusData>(R"({"game_ranks": [null, {"rank": 2}], "played_games": [null]})");
    // The null keeps its place in the list: two elements go in and two come out, with the sent
    // rank still second. Dropping it would shift what follows.
    ASSERT_EQ(ranks.game_ranks->size(), 2u);
    EXPECT_EQ((*ranks.game_ranks)[0], GameRank{});
    EXPECT_EQ(*ranks.played_games, std::vector<std::string>{""});
}

// The path in the error is checked exactly, as it is what tells a reader of the log where a long
// answer went wrong.
TEST(BackendRecords, AWrongTypeIsAnErrorNamingTheMember) {
    struct Case {
        const char* answer;
        const char* path;
    };
    // Some values have the right kind but do not fit: 3000000000 is above 2147483647, the largest
    // 32-bit whole number, 1e300 is beyond a float, and 12.5 would lose its fraction. List
    // positions count from 0, so the second task is tasks[1], and the empty object before it
    // passes because missing members are allowed. When the whole answer has the wrong type there
    // is no member to name and the path is empty.
    const Case balanceCases[] = {
        {R"({"balance": "247000"})", "balance"},
        {R"({"balance": 12.5})", "balance"},
        {R"({"balance": 3000000000})", "balance"},
        {R"({"coin_goal_enabled": 1})", "coin_goal_enabled"},
        {R"({"cashout": "2.47"})", "cashout"},
        {R"({"cashout": 1e300})", "cashout"},
        {R"({"next_cashout_timestamp": 1767322800})", "next_cashout_timestamp"},
        {R"({"task_group": []})", "task_group"},
        {R"({"task_group": {"tasks": {"id": "x"}}})", "task_group.tasks"},
        {R"({"task_group": {"tasks": [{}, {"target": "5"}]}})", "task_group.tasks[1].target"},
        {R"({"money_safe": {"task_group": {"tasks": [{"claimed": "yes"}]}}})", "money_safe.task_group.tasks[0].claimed"},
        {R"([1, 2])", ""},
    };
    for (const auto& c : balanceCases) {
        try {
            ParseRecord<BalanceData>(c.answer);
            // Reached only if the parse did not throw. It notes the failure and lets the remaining
            // cases run; an exception of another type is not caught here and fails the test.
            ADD_FAILURE() << c.answer << " was accepted";
        } catch (const RecordParseError& e) {
            EXPECT_EQ(e.Path(), c.path) << c.answer << ": " << e.what();
        }
    }

    // Keys of a map appear in the path like member names, as "English" does. The last row marks
    // the limit of the lenient member: it takes some texts, as a later test shows, but not a
    // number.
    const Case statusCases[] = {
        {R"({"payout_options": [{}, {"min_value": "5"}]})", "payout_options[1].min_value"},
        {R"({"banners": [{"texts": {"English": {"home_title": 5}}}]})", "banners[0].texts.English.home_title"},
        {R"({"game_ranks": [{"state": 1.5}]})", "game_ranks[0].state"},
        {R"({"referral_program": {"status": {"invitees": [{"payout_count": true}]}}})",
         "referral_program.status.invitees[0].payout_count"},
        {R"({"gdpr_request": 1})", "gdpr_request"},
    };
    for (const auto& c : statusCases) {
        try {
            ParseRecord<StatusData>(c.answer);
            ADD_FAILURE() << c.answer << " was accepted";
        } catch (const RecordParseError& e) {
            EXPECT_EQ(e.Path(), c.path) << c.answer << ": " << e.what();
        }
    }

    std::string error;
    // The form that does not throw reports through its result and fills the text passed in. A
    // gateway's HTML page and an empty body are both refused in this way.
    EXPECT_FALSE(TryParseRecord<StatusData>("<html><body>502 Bad Gateway</body></html>", &error));
    EXPECT_NE(error.find("not JSON"), std::string::npos) << error;
    EXPECT_FALSE(TryParseRecord<StatusData>("", &error));

    // Whole numbers written with a fraction part are still whole numbers.
    EXPECT_EQ(ParseRecord<BalanceData>(R"({"balance": 250.0})").balance, 250);
}

TEST(BackendRecords, EnumerationsTravelAsTheirNumbers) {
    // The right-hand side spells out the numbers, 99 for None and 1 for Offerwall, so renumbering
    // an enumerator fails here even if reading and writing still agree with each other.
    EXPECT_EQ(json(GameRank{"g", 1, GameRankState::None, AppType::Offerwall}),
              json::parse(R"({"bundle_id": "g", "rank": 1, "state": 99, "app_type": 1})"));
    VoucherPayoutOptionData option;
    option.redeem_type = RedeemType::Url;
    option.discount_type = DiscountType::Gift;
    const auto written = json(option);
    EXPECT_EQ(written["redeem_type"], 1);
    EXPECT_EQ(written["discount_type"], 2);
    EXPECT_FALSE(written.contains("discount_value")) << "an absent discount stays absent";

    // A number the client does not know is kept, not refused.
    const auto rank = ParseRecord<GameRank>(R"({"state": 7})");
    // The 7 has no enumerator, yet it is held in the record and written back as 7. Code that
    // switches over the state must therefore expect values outside the named ones.
    EXPECT_EQ(json(rank)["state"], 7);
    EXPECT_EQ(ParseRecord<Response_Payout>(R"({"payout_option_type": 1})").payout_option_type,
              PayoutOptionType::VoucherPayoutOption);
}

TEST(BackendRecords, GdprRequestIsReadTolerantlyAndWrittenOnlyWhenPending) {
    struct Case {
        const char* answer;
        bool pending;
    };
    // This member takes texts as well as true and false. Empty text means no request, like null or
    // a missing member, while "true" and "pending" both mean that one is pending.
    const Case cases[] = {
        {R"({})", false},
        {R"({"gdpr_request": null})", false},
        {R"({"gdpr_request": false})", false},
        {R"({"gdpr_request": ""})", false},
        {R"({"gdpr_request": true})", true},
        {R"({"gdpr_request": "true"})", true},
        {R"({"gdpr_request": "pending"})", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseRecord<StatusData>(c.answer).gdpr_request, c.pending) << c.answer;
    }

    StatusData status;
    EXPECT_FALSE(json(status).contains("gdpr_request")) << "no request: the member is left out";
    status.gdpr_request = true;
    // Whatever form was read, true is written as a JSON boolean and not as text.
    EXPECT_EQ(json(status)["gdpr_request"], true);
}

TEST(BackendRecords, MoneyAmountsAreWrittenAsTheirShortestDecimal) {
    AdMilestoneCoinMultipliers multipliers{0.1f, 1.15f};
    // Neither amount is exact as a float: 0.1f widened to a double would print as
    // 0.10000000149011612. The comparison is of the text itself, so it also fixes the order of the
    // members and the absence of spaces.
    EXPECT_EQ(SerializeRecord(multipliers), R"({"ad_special_offer_watched":0.1,"app_resume_ad_watched":1.15})");
    // ... and read back to the same float.
    EXPECT_EQ(ParseRecord<AdMilestoneCoinMultipliers>(SerializeRecord(multipliers)), multipliers);
}

}  // namespace
}  // namespace trelvik
