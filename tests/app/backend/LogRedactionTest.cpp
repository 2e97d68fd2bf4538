#include <gtest/gtest.h>

#include "app/backend/LogRedaction.h"

namespace trelvik {
namespace {

using nlohmann::json;

TEST(LogRedaction, MasksPersonalDataAndRemovesSecretsAtAnyDepth) {
    const auto redacted = json::parse(LogRedaction::RedactJsonText(R"({
        "email": "jane.doe@example.test", "full_name": "Jane Doe", "name": "Émile",
        "full_address": "1 Main Street", "age": 34, "gender": "mrs", "idfa": "idfa-1", "amount": 5.25,
        "token": "fcm-abc", "session_token": "st-1", "code": "paypal-auth-code", "scope": "openid",
        "paypal_data": {"email": "x@y.test", "address": {"street_address": "1 Main", "postal_code": 12345,
                                                          "country": "US"}},
        "payout": {"reward": {"redeem_code": "COFFEE-1", "redeem_url": "https://r.test/1",
                              "credentialList": [{"label": "Code", "value": "7731", "type": "text"}]}},
        "facetec_encryption_key": "k", "keys": 3, "current_keys": 4, "empty_email": ""
    })"));

    EXPECT_EQ(redacted["email"], "j***@example.test");
    EXPECT_EQ(redacted["full_name"], "J***");
    EXPECT_EQ(redacted["name"], "É***");
    EXPECT_EQ(redacted["full_address"], "***");
    EXPECT_EQ(redacted["age"], "***");
    EXPECT_EQ(redacted["gender"], "***");
    EXPECT_EQ(redacted["paypal_data"]["email"], "x***@y.test");
    EXPECT_EQ(redacted["paypal_data"]["address"],
              json::parse(R"({"street_address": "***", "postal_code": "***", "country": "***"})"));

    EXPECT_EQ(redacted["token"], "[redacted]");
    EXPECT_EQ(redacted["session_token"], "[redacted]");
    EXPECT_EQ(redacted["code"], "[redacted]");
    EXPECT_EQ(redacted["facetec_encryption_key"], "[redacted]");
    EXPECT_EQ(redacted["payout"]["reward"]["redeem_code"], "[redacted]");
    EXPECT_EQ(redacted["payout"]["reward"]["redeem_url"], "[redacted]");
    EXPECT_EQ(redacted["payout"]["reward"]["credentialList"][0]["value"], "[redacted]");
    EXPECT_EQ(redacted["payout"]["reward"]["credentialList"][0]["label"], "Code");

    // The rest is kept for diagnosis.
    EXPECT_EQ(redacted["idfa"], "idfa-1");
    EXPECT_EQ(redacted["amount"], 5.25);
    EXPECT_EQ(redacted["scope"], "openid");
    EXPECT_EQ(redacted["keys"], 3) << "a count of money-safe keys is not a key";
    EXPECT_EQ(redacted["current_keys"], 4);
    EXPECT_EQ(redacted["empty_email"], "");

    EXPECT_EQ(LogRedaction::RedactJsonText("<html>502</html>"), "<html>502</html>");
    EXPECT_EQ(LogRedaction::RedactJsonText(R"([{"email":"a@b.c"}])"), R"([{"email":"a***@b.c"}])");
}

// The writer walks the value itself: the same bytes as redacting a copy and
// dumping it, without the copy.
TEST(LogRedaction, AUrlsUserInformationIsMasked) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://tester:s3cret@api.example.test/v1/user/balance", "https://***@api.example.test/v1/user/balance"},
        {"http://tester@127.0.0.1:8080/v1", "http://***@127.0.0.1:8080/v1"},
        {"https://a:b@c@host.test?x=1", "https://***@host.test?x=1"},
        {"https://api.example.test/v1/user?email=a@b.test", "https://api.example.test/v1/user?email=a@b.test"},
        {"https://api.example.test/v1/user/balance", "https://api.example.test/v1/user/balance"},
        {"generic", "generic"},
    };
    for (const auto& [url, logged] : cases) EXPECT_EQ(LogRedaction::RedactUrl(url), logged) << url;
}

TEST(LogRedaction, WritingGivesTheBytesOfRedactAndDump) {
    const auto value = json::parse(R"({"email":"a@b.c","nested":[{"token":"t","name":["x",""],"n":-3,"u":18446744073709551615,
        "f":0.1,"e":1e300,"b":true,"z":null,"text":"quote\" \\ \u0001 é"}],"address":{"street_address":"","zip":1},
        "session_token":null,"full_name":"","keys":[1,2]})");
    json copy = value;
    LogRedaction::Redact(copy);
    EXPECT_EQ(LogRedaction::Write(value, {}), copy.dump());
}

// A breadcrumb is a line: the identifiers masked, a long answer cut.
TEST(LogRedaction, ABreadcrumbMasksTheIdentifiersAndIsBounded) {
    const json status = {{"trelvik_user_id", "user-1"}, {"idfa", "a-1"}, {"idfv", ""}, {"ban_status", "not_banned"}};
    EXPECT_EQ(LogRedaction::ForBreadcrumb(status),
              R"({"ban_status":"not_banned","idfa":"***","idfv":"","trelvik_user_id":"***"})");

    json payouts = json::array();
    for (int i = 0; i < 10000; ++i) payouts.push_back({{"id", i}, {"email", "someone@example.com"}, {"status", "success"}});
    const std::string line = LogRedaction::ForBreadcrumb(payouts);
    EXPECT_LE(line.size(), LogRedaction::kBreadcrumbBytes + 3);
    EXPECT_EQ(line.substr(line.size() - 3), "\xE2\x80\xA6");
    EXPECT_EQ(line.find("someone@"), std::string::npos);
    EXPECT_EQ(line.substr(0, 40), LogRedaction::Write(payouts, {}).substr(0, 40));

    // Cut at a character's start, never inside one; a text that is not JSON too.
    const std::string accents(3 * LogRedaction::kBreadcrumbBytes, 'x');
    std::string wide;
    for (std::size_t i = 0; i < LogRedaction::kBreadcrumbBytes; ++i) wide += "\xC3\xA9";
    for (const std::string& cut : {LogRedaction::ForBreadcrumb(json(wide)), LogRedaction::BreadcrumbOfText(wide),
                                   LogRedaction::BreadcrumbOfText(accents)}) {
        EXPECT_LE(cut.size(), LogRedaction::kBreadcrumbBytes + 3);
        EXPECT_EQ(cut.substr(cut.size() - 3), "\xE2\x80\xA6");
        EXPECT_NE(static_cast<unsigned char>(cut[cut.size() - 4]), 0xC3) << "a character cut in two";
    }
}

// An answer nested 100,000 deep is redacted without deep recursion.
TEST(LogRedaction, DeepNestingIsWalkedWithoutRecursion) {
    const std::size_t depth = 100000;
    const std::string text = R"({"x":)" + std::string(depth, '[') + R"({"email":"a@b.c"})" + std::string(depth, ']') + "}";
    const std::string redacted = LogRedaction::RedactJsonText(text);
    EXPECT_EQ(redacted.size(), text.size() - std::string("a@b.c").size() + std::string("a***@b.c").size());
    EXPECT_NE(redacted.find(R"({"email":"a***@b.c"})"), std::string::npos);
    auto value = json::parse(text);
    LogRedaction::Redact(value);
    const std::string line = LogRedaction::ForBreadcrumb(value);
    EXPECT_LE(line.size(), LogRedaction::kBreadcrumbBytes + 3);
}

}  // namespace
}  // namespace trelvik
