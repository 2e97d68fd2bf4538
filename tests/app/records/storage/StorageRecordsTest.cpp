/*
 * Pins the JSON text that the storage containers, the attribution record and the referral record
 * are written as, and how they read it back. The tests go through two helpers: Write turns a value
 * into compact text, and Read parses text and converts it, so a round trip passes through real
 * text and not just an in-memory tree. Around the round trips they fix the edges: which missing or
 * null parts become defaults, and which foreign shapes throw. The tests share no state and can run
 * in any order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <limits>
#include <string>
#include <vector>

#include "app/core/attribution/TR_AttributionData.h"
#include "app/core/storage/StoredValueText.h"
#include "app/records/storage/DictionaryIntString.h"
#include "app/records/storage/DictionaryStringInt.h"
#include "app/records/storage/DictionaryStringString.h"
#include "app/records/storage/ListPayout.h"
#include "app/records/storage/ListString.h"
#include "app/records/backend/ReferralData.h"

namespace trelvik {
namespace {

using nlohmann::json;

// Syntax errors and conversion errors both leave through this call, so an EXPECT_THROW around Read
// covers either. Callers must name T, since it appears only in the return type.
template <typename T>
T Read(const std::string& text) {
    return json::parse(text).get<T>();
}

// dump() without arguments gives one line with no spaces, and the library's default object type
// sorts members by name. The exact-text expectations below depend on both.
template <typename T>
std::string Write(const T& value) {
    return json(value).dump();
}

// These strings are the stored format itself: changing a wrapper key or dropping it for an empty
// container would make values already stored unreadable in the new form. Empty containers still
// write their key with an empty list or object.
TEST(StorageContainersTest, WriteTheOneFieldWrapperForm) {
    EXPECT_EQ(Write(ListString{{"a", "b"}}), R"({"list":["a","b"]})");
    EXPECT_EQ(Write(ListString{}), R"({"list":[]})");
    EXPECT_EQ(Write(DictionaryStringString{{{"k", "v"}}}), R"({"dict":{"k":"v"}})");
    EXPECT_EQ(Write(DictionaryStringString{}), R"({"dict":{}})");
    EXPECT_EQ(Write(DictionaryStringInt{{{"com.trelvik.game", 1700000000}}}),
              R"({"dict":{"com.trelvik.game":1700000000}})");
    // Integer keys become JSON member names, so -1 is written as "-1" inside an object and not as
    // a number in a pair.
    EXPECT_EQ(Write(DictionaryIntString{{{-1, "x"}, {3, "a@b.c"}}}), R"({"dict":{"-1":"x","3":"a@b.c"}})");
    EXPECT_EQ(Write(DictionaryIntString{}), R"({"dict":{}})");
    // The payout list uses its own key, "payouts", where the string list uses "list".
    EXPECT_EQ(Write(ListPayout{}), R"({"payouts":[]})");
}

TEST(StorageContainersTest, RoundTripEveryContainerIncludingNonAsciiText) {
    // Covers an empty element, multi-byte UTF-8, and the quote and backslash that JSON must
    // escape.
    const ListString list{{"", "Grüße", "東京", "a \"quoted\" \\ text"}};
    EXPECT_EQ(Read<ListString>(Write(list)), list);

    const DictionaryStringString strings{{{"ü-key", "🎉"}, {"", "empty key"}}};
    EXPECT_EQ(Read<DictionaryStringString>(Write(strings)), strings);

    // The two ends of the 32-bit range show that no value is narrowed or changes sign on the way
    // through text.
    const DictionaryStringInt ints{{{"a", std::numeric_limits<std::int32_t>::min()},
                                    {"b", std::numeric_limits<std::int32_t>::max()}}};
    EXPECT_EQ(Read<DictionaryStringInt>(Write(ints)), ints);

    const DictionaryIntString byId{{{std::numeric_limits<std::int32_t>::min(), "low"},
                                    {0, "zero"},
                                    {std::numeric_limits<std::int32_t>::max(), "jürgen@example.com"}}};
    EXPECT_EQ(Read<DictionaryIntString>(Write(byId)), byId);
    // Reads literal text instead of Write's output, so a mistake made equally in writing and
    // reading would still show here.
    EXPECT_EQ(Read<DictionaryIntString>(R"({"dict":{"-1":"x"}})").dict.at(-1), "x");
}

// Three ways of having no content give the same result: a null document, an object without the
// key, and the key set to null. None of them throws.
TEST(StorageContainersTest, MissingOrNullContentReadsAsEmpty) {
    for (const std::string text : {"null", "{}", R"({"list":null})"}) {
        EXPECT_TRUE(Read<ListString>(text).list.empty()) << text;
    }
    for (const std::string text : {"null", "{}", R"({"dict":null})"}) {
        EXPECT_TRUE(Read<DictionaryStringString>(text).dict.empty()) << text;
        EXPECT_TRUE(Read<DictionaryStringInt>(text).dict.empty()) << text;
        EXPECT_TRUE(Read<DictionaryIntString>(text).dict.empty()) << text;
    }
    // A null element in the payout list is dropped, so [null] gives an empty list. The string list
    // below treats null elements differently.
    for (const std::string text : {"null", "{}", R"({"payouts":null})", R"({"payouts":[null]})"}) {
        EXPECT_TRUE(Read<ListPayout>(text).payouts.empty()) << text;
    }
    // Here the null element keeps its place as an empty string, so the list still has two entries
    // and later positions do not shift.
    EXPECT_EQ(Read<ListString>(R"({"list":["a",null]})"), (ListString{{"a", ""}}));
    EXPECT_EQ(Read<DictionaryStringString>(R"({"dict":{"k":null}})").dict.at("k"), "");
    // Members the container does not know are ignored.
    EXPECT_EQ(Read<ListString>(R"({"list":["a"],"other":1})"), (ListString{{"a"}}));
}

// Wrong types throw where missing or null content does not. A caller can therefore tell an absent
// value from one it cannot interpret.
TEST(StorageContainersTest, ForeignShapesRaiseInsteadOfGuessing) {
    // A bare array is refused although its elements would fit: the wrapper object is required.
    EXPECT_THROW(Read<ListString>(R"(["a"])"), json::exception);
    EXPECT_THROW(Read<ListString>(R"({"list":"a"})"), json::exception);
    EXPECT_THROW(Read<ListString>(R"({"list":[1]})"), json::exception);
    EXPECT_THROW(Read<DictionaryStringString>(R"({"dict":["k","v"]})"), json::exception);
    EXPECT_THROW(Read<DictionaryStringInt>(R"({"dict":{"k":"1"}})"), json::exception);
    // Null has no integer counterpart, so it throws here, while the string dictionary reads a null
    // value as "".
    EXPECT_THROW(Read<DictionaryStringInt>(R"({"dict":{"k":null}})"), json::exception);
    // The default pair-array form of a map with integer keys is not the stored form.
    EXPECT_THROW(Read<DictionaryIntString>(R"({"dict":[[-1,"x"]]})"), json::exception);
    // The document is valid JSON and only the key's text fails to convert, which is reported with
    // the storage layer's own error type.
    EXPECT_THROW(Read<DictionaryIntString>(R"({"dict":{"one":"x"}})"), StoredValueFormatError);
    // 2147483648 is one above the largest 32-bit integer, 2147483647, so the key must be rejected
    // and not wrapped to a negative id.
    EXPECT_THROW(Read<DictionaryIntString>(R"({"dict":{"2147483648":"x"}})"), StoredValueFormatError);
    EXPECT_THROW(Read<ListPayout>(R"({"payouts":{}})"), json::exception);
}

TEST(StorageContainersTest, PayoutListKeepsEachPayoutsWireForm) {
    const std::string text =
        R"({"payouts":[{"id":7,"payout_option_id":3,"payout_option_type":0,"is_donation":false,"amount":2.5,)"
        R"("currency":"EUR","email":"jürgen@example.com","status":"pending","error":"","created_at":"2026-01-02T03:04:05Z"}]})";
    const auto payouts = Read<ListPayout>(text);
    ASSERT_EQ(payouts.payouts.size(), 1u);
    const json written = json(payouts);
    ASSERT_EQ(written.at("payouts").size(), 1u);
    const json& payout = written.at("payouts").at(0);
    EXPECT_EQ(payout.at("id"), 7);
    // Comparing the dumped text, not the number, also pins how the amount is printed.
    EXPECT_EQ(payout.at("amount").dump(), "2.5");
    EXPECT_EQ(payout.at("email"), "jürgen@example.com");
    EXPECT_EQ(payout.at("created_at"), "2026-01-02T03:04:05Z");
    // Written and read again, the list is the same.
    EXPECT_EQ(Write(Read<ListPayout>(written.dump())), written.dump());
}

TEST(TR_AttributionDataTest, NewRecordTravelsWithNullsAndReadsBack) {
    // The record has two kinds of empty: optional fields are written as null, plain text fields as
    // "". Both stay present in the output.
    const json written = json(TR_AttributionData{});
    for (const char* name : {"af_adset", "af_ad", "af_channel", "install_time"}) {
        ASSERT_TRUE(written.contains(name)) << name;
        EXPECT_TRUE(written.at(name).is_null()) << name;
    }
    for (const char* name : {"network", "campaign", "siteid", "deep_link_sub1", "deep_link_sub5"}) {
        EXPECT_EQ(written.at(name), "") << name;
    }
    // Four nullable members plus eight texts (network, campaign, siteid and five deep_link_sub
    // values) make 12, so a member added or left out fails here.
    EXPECT_EQ(written.size(), 12u);
    EXPECT_EQ(Read<TR_AttributionData>(written.dump()), TR_AttributionData{});

    TR_AttributionData filled;
    filled.network = "organic";
    filled.campaign = "organic";
    filled.af_ad = "Ad Ü";
    filled.install_time = "2026-01-02 03:04:05.123";
    filled.deep_link_sub3 = "staging";
    const auto back = Read<TR_AttributionData>(Write(filled));
    EXPECT_EQ(back, filled);
    // A field left unset comes back unset, not as an empty text.
    EXPECT_FALSE(back.af_adset.has_value());
    EXPECT_EQ(back.af_ad, "Ad Ü");
}

TEST(TR_AttributionDataTest, ReadingKeepsDefaultsForMissingMembersAndNullsAsEmpty) {
    // Covers four cases at once: null for a plain text, an ordinary value, an empty optional text
    // and an unknown member.
    const auto data = Read<TR_AttributionData>(R"({"network":null,"campaign":"c","af_adset":"","unknown":1})");
    EXPECT_EQ(data.network, "");
    EXPECT_EQ(data.campaign, "c");
    EXPECT_EQ(data.af_adset, std::optional<std::string>(""));  // an empty text is not null
    EXPECT_FALSE(data.af_channel.has_value());
    // A null document gives the default record, but a number in a text field or an array in place
    // of the object throws.
    EXPECT_EQ(Read<TR_AttributionData>("null"), TR_AttributionData{});
    EXPECT_THROW(Read<TR_AttributionData>(R"({"network":5})"), json::exception);
    EXPECT_THROW(Read<TR_AttributionData>(R"(["organic"])"), json::exception);
}

TEST(TR_AttributionDataTest, BuildsFromConversionAnswerLowerCasingTheSource) {
    // The answer uses its own member names: media_source feeds network and af_siteid feeds siteid.
    // The values mix text, null, a boolean and a number to exercise the conversion to text.
    const json answer = {
        {"media_source", "Facebook Ads"}, {"campaign", "Spring_SALE"}, {"af_siteid", "SiteX"},
        {"af_adset", "AdSet_A"},          {"af_ad", nullptr},          {"install_time", "2026-01-02 03:04:05.123"},
        {"deep_link_sub1", "https://collector.example"},               {"deep_link_sub4", true},
        {"deep_link_sub5", 12345},        {"is_first_launch", true},
    };
    const auto data = TR_AttributionData::FromConversionData(answer);
    EXPECT_EQ(data.network, "facebook ads");
    EXPECT_EQ(data.campaign, "spring_sale");
    EXPECT_EQ(data.siteid, "sitex");
    // Lower-casing covers network, campaign and siteid; af_adset keeps its case.
    EXPECT_EQ(data.af_adset, "AdSet_A");
    EXPECT_FALSE(data.af_ad.has_value());
    EXPECT_FALSE(data.af_channel.has_value());
    EXPECT_EQ(data.install_time, "2026-01-02 03:04:05.123");
    EXPECT_EQ(data.deep_link_sub1, "https://collector.example");
    EXPECT_EQ(data.deep_link_sub2, "");
    // Values that are not text are stored as their JSON spelling, so true becomes "true" and 12345
    // becomes "12345".
    EXPECT_EQ(data.deep_link_sub4, "true");
    EXPECT_EQ(data.deep_link_sub5, "12345");

    // An answer without members and a null answer both give the default record instead of
    // throwing.
    EXPECT_EQ(TR_AttributionData::FromConversionData(json::object()), TR_AttributionData{});
    EXPECT_EQ(TR_AttributionData::FromConversionData(json()), TR_AttributionData{});
}

TEST(TR_AttributionDataTest, ParametersAndTextFollowTheFixedOrder) {
    TR_AttributionData data;
    data.network = "organic";
    data.campaign = "organic";
    data.siteid = "s1";
    data.af_channel = "ch";
    data.deep_link_sub2 = "https://api.example";

    const auto parameters = data.GetParameters();
    std::vector<std::string> names;
    for (const auto& [name, value] : parameters) names.push_back(name);
    // Some parameter names differ from the record's field names: network is sent as
    // af_media_source and install_time as af_install_time. The indexes checked below count in this
    // order, so 3 is af_adset, 5 is af_channel and 8 is deep_link_sub2.
    EXPECT_EQ(names, (std::vector<std::string>{"af_media_source", "af_campaign", "af_siteid", "af_adset", "af_ad",
                                               "af_channel", "af_install_time", "deep_link_sub1", "deep_link_sub2",
                                               "deep_link_sub3", "deep_link_sub4", "deep_link_sub5"}));
    EXPECT_EQ(parameters[0].second, "organic");
    // An unset optional keeps its slot with no value, so the positions after it stay fixed.
    EXPECT_FALSE(parameters[3].second.has_value());
    EXPECT_EQ(parameters[5].second, "ch");
    EXPECT_EQ(parameters[8].second, "https://api.example");

    // The text prints unset optionals as nothing and leaves the deep link values out. Its uneven
    // spacing after the colons is part of the expected string.
    EXPECT_EQ(data.ToString(),
              "[AttributionData]: network:organic, campaign:organic, site_id: s1, af_adset: , af_ad: , "
              "af_channel: ch, install_time: ");
}

TEST(ReferralDataTest, ReadsTheStatusAnswersReferralBlock) {
    const auto data = Read<ReferralData>(R"({
        "enabled": true, "invite_frequency": 5, "max_friends": 5, "cashouts_to_unlock_invites": 1,
        "cashouts_to_unlock_revenues": 3, "coins_gift": 200000, "pct_earnings": 0.1,
        "status": {"commission_usd": 1.25, "commission_currency": 1.1, "invitees": [
            {"id": "u-1", "commission_usd": 1.0, "commission_currency": 0.9, "payout_count": 3,
             "joined_at": "2026-01-02T03:04:05Z"},
            {"id": "u-2", "payout_count": 0}
        ]},
        "unknown_member": [1, 2]
    })");
    EXPECT_TRUE(data.enabled);
    EXPECT_EQ(data.coins_gift, 200000);
    // The comparison is with a float literal: the JSON number is narrowed to float on reading, and
    // 0.1 as a double would not compare equal.
    EXPECT_EQ(data.pct_earnings, 0.1f);
    ASSERT_TRUE(data.status.has_value());
    ASSERT_EQ(data.status->invitees.size(), 2u);
    EXPECT_EQ(data.status->invitees[0].commission_currency, 0.9f);
    EXPECT_EQ(data.status->invitees[0].joined_at, "2026-01-02T03:04:05Z");
    // The second invitee lacks the commission and join date members, which read as zero and empty
    // text.
    EXPECT_EQ(data.status->invitees[1].commission_usd, 0.0f);
    EXPECT_EQ(data.status->invitees[1].joined_at, "");

    EXPECT_EQ(Read<ReferralData>(Write(data)), data);
    // 0.1f widened to double would print as 0.10000000149011612, so the float has to be written by
    // its short decimal form to give "0.1".
    EXPECT_EQ(json(data).at("pct_earnings").dump(), "0.1");
}

TEST(ReferralDataTest, NewRecordIsAnEmptyProgrammeAndNullsKeepDefaults) {
    const ReferralData empty;
    EXPECT_FALSE(empty.enabled);
    EXPECT_FALSE(empty.status.has_value());
    EXPECT_FALSE(json(empty).contains("status")) << "no status is written as none";
    EXPECT_EQ(Read<ReferralData>(Write(empty)), empty);
    // Unlike TR_AttributionData, a null document is refused here; null is accepted only for single
    // members, as the next expectation shows.
    EXPECT_ANY_THROW(Read<ReferralData>("null")) << "a record that is not an object is an error; the stored item takes its default";
    EXPECT_EQ(Read<ReferralData>(R"({"enabled":null,"max_friends":null,"status":null})"), empty);

    // A status object with null invitees still counts as a status: the optional is set and its
    // list is empty. Only a null or absent status leaves it unset.
    const auto noInvitees = Read<ReferralData>(R"({"enabled":true,"status":{"invitees":null}})");
    ASSERT_TRUE(noInvitees.status.has_value());
    EXPECT_TRUE(noInvitees.status->invitees.empty());
    EXPECT_THROW(Read<ReferralData>(R"({"enabled":"yes"})"), RecordParseError);
}

}  // namespace
}  // namespace trelvik
