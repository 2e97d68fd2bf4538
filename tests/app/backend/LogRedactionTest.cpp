#include <gtest/gtest.h>

#include "app/backend/LogRedaction.h"

namespace trelvik {
namespace {

using nlohmann::json;

TEST(LogRedaction, MasksPersonalDataAndRemovesSecretsAtAnyDepth) {
    const auto redacted = json::parse(LogRedaction::RedactJsonText(R"({
        "email": "jane.doe@example.test", "full_name": "Jane Doe", "name": "Émile",
        "full_address": "1 Main Street", "age": 34, "idfa": "idfa-1", "amount": 5.25,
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
    EXPECT_EQ(redacted["age"], 34);
    EXPECT_EQ(redacted["idfa"], "idfa-1");
    EXPECT_EQ(redacted["amount"], 5.25);
    EXPECT_EQ(redacted["scope"], "openid");
    EXPECT_EQ(redacted["keys"], 3) << "a count of money-safe keys is not a key";
    EXPECT_EQ(redacted["current_keys"], 4);
    EXPECT_EQ(redacted["empty_email"], "");

    EXPECT_EQ(LogRedaction::RedactJsonText("<html>502</html>"), "<html>502</html>");
    EXPECT_EQ(LogRedaction::RedactJsonText(R"([{"email":"a@b.c"}])"), R"([{"email":"a***@b.c"}])");
}

}  // namespace
}  // namespace trelvik
