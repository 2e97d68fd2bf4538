/*
 * Checks the support and help code's static functions, mostly through tables of inputs and
 * expected results, with no World needed. The functions turn user and device values into ticket
 * fields, labels, links and addresses, and return none, an empty text or false where an input
 * gives nothing usable. Two pieces of state are shared across the process: the PlatformBridge
 * singleton, which the tests that use it reset before and after, and the static dashboard host,
 * which its test sets first.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/records/backend/StatusData.h"
#include "app/trust/help/LocalizedLinks.h"
#include "app/trust/help/TextLinkOpeners.h"
#include "app/trust/support/ContactUsHelper.h"
#include "app/trust/support/UI_SupportInputs.h"
#include "app/trust/support/ZendeskSystem.h"
#include "engine/platform/PlatformBridge.h"

namespace trelvik::testing {
namespace {

TEST(SupportPriorities, FollowTheirThresholds) {
    struct AmountCase {
        // The steps lie at 0.50, 1.00 and 2.00, and an amount equal to a step already has the
        // higher priority.
        double total;
        const char* priority;
    };
    // Whole cents decide, so a float a hair below 0.5 still counts as 0.50.
    for (const auto& c : std::vector<AmountCase>{{0.49, "low"},
                                                 {0.5, "medium"},
                                                 {0.4999999, "medium"},
                                                 {0.99, "medium"},
                                                 {1.0, "high"},
                                                 {1.99, "high"},
                                                 {2.0, "very_high"}})
        EXPECT_EQ(ContactUsHelper::GetCashoutAmountPriority(c.total), c.priority) << c.total;

    struct CountCase {
        int count;
        const char* payouts;
        const char* tenure;
    };
    // One count goes through both functions because their steps differ: payouts rise at 2, 5 and
    // 10, tenure at 2, 7 and 30. The rows sit on both sides of the steps, so 5 and 6 are high for
    // payouts but still medium for tenure.
    for (const auto& c : std::vector<CountCase>{{0, "low", "low"},
                                                {1, "low", "low"},
                                                {2, "medium", "medium"},
                                                {4, "medium", "medium"},
                                                {5, "high", "medium"},
                                                {6, "high", "medium"},
                                                {7, "high", "high"},
                                                {9, "high", "high"},
                                                {10, "very_high", "high"},
                                                {29, "very_high", "high"},
                                                {30, "very_high", "very_high"}}) {
        EXPECT_EQ(ContactUsHelper::GetCashoutNumberPriority(c.count), c.payouts) << c.count;
        EXPECT_EQ(ContactUsHelper::GetTenurePriority(c.count), c.tenure) << c.count;
    }

    // An unknown status gives no value at all, so it cannot be taken for "not_banned".
    EXPECT_EQ(ContactUsHelper::GetBanStatus(UserStatus::Unknown), std::nullopt);
    EXPECT_EQ(ContactUsHelper::GetBanStatus(UserStatus::Trelvik), "not_banned");
    EXPECT_EQ(ContactUsHelper::GetBanStatus(UserStatus::Restricted), "restricted");
    EXPECT_EQ(ContactUsHelper::GetBanStatus(UserStatus::Banned), "banned");
    EXPECT_EQ(ContactUsHelper::GetBanStatus(UserStatus::AdFallback), "ad_fallback");
}

TEST(SupportPriorities, ThePriorityFieldIsTheFirstWhoseThresholdTheEarningsPass) {
    ZendeskPriorityFields fields;
    // The numbers after the id are the thresholds for the daily average and for the total. Passing
    // either one is enough, and the order of the list decides between fields that both pass.
    fields.priority_fields = {{111, 5, 100}, {222, 1, 10}};
    using Field = std::optional<std::pair<std::int64_t, std::string>>;
    struct Case {
        double total;
        int days;
        Field expected;
    };
    // 20 over 0 days is infinite as a double and passes the first field's 5, though the total of
    // 20 is below its 100. 0 over 0 is not a number, and comparisons with it are false. In the
    // last row the average equals the second field's 1, which does not pass: it has to be
    // exceeded.
    for (const auto& c : std::vector<Case>{{20, 10, Field{{222, "YES"}}},  // average 2: only the second passes
                                           {20, 0, Field{{111, "YES"}}},   // no day: an infinite average
                                           {0, 0, std::nullopt},           // no earnings, no day: nothing passes
                                           {5, 5, std::nullopt}})          // average 1, total 5: nothing passes
        EXPECT_EQ(ZendeskSystem::GetPriorityField(fields, c.total, c.days), c.expected) << c.total << "/" << c.days;
    // Without configured fields there is nothing to compare, whatever the earnings.
    EXPECT_EQ(ZendeskSystem::GetPriorityField(std::nullopt, 20, 10), std::nullopt);
}

TEST(SupportAddresses, OnlyASingleLabelBrandAndAPlainAddressAreAccepted) {
    // A brand is one host label: lower-case letters, digits and hyphens, with no hyphen at either
    // end. Dots, slashes, "@", "?", "#" and ":" are refused because inside an address they would
    // change which host or path it names.
    for (const char* brand : {"trelvik", "a", "my-brand2", "0x"}) EXPECT_TRUE(ZendeskSystem::IsValidBrand(brand)) << brand;
    for (const char* brand : {"", "evil.example", "x/y", "a@b", "a?b", "a#b", "a:80", "-brand", "brand-", "Brand",
                              "trelvik.attacker.example/"})
        EXPECT_FALSE(ZendeskSystem::IsValidBrand(brand)) << brand;

    // There must be exactly one "@" with text on both sides. "?" and "&" are refused because in a
    // mailto link they would start further fields, such as a cc.
    EXPECT_TRUE(ContactUsHelper::IsValidContactAddress("support@trelvik.example"));
    for (const char* address : {"", "support", "a@b@c", "support@x.example?cc=evil@x.example", "a@b&cc=c",
                                "a@b#x", "a@b%0a", "a b@c", "@trelvik.example", "support@"})
        EXPECT_FALSE(ContactUsHelper::IsValidContactAddress(address)) << address;
    // BuildMailto checks the address itself and gives no link at all for a bad one, so a caller
    // has to handle none.
    EXPECT_EQ(ContactUsHelper::BuildMailto("a@b?cc=c", "s", "b"), std::nullopt);
    // Spaces travel as "%20", never as "+"; a "+" of the text is escaped.
    EXPECT_EQ(ContactUsHelper::BuildMailto("support@trelvik.example", "Help me+now", "line 1\nline=2&x"),
              "mailto:support@trelvik.example?subject=Help%20me%2Bnow&body=line%201%0Aline%3D2%26x");
}

TEST(SupportValues, TheOptionalValuesAreNoneWhenUnknown) {
    ContactUsHelper::faceTecDashboardHost = "https://dash.example/";
    // The slash inside the path parameter is escaped as %2F, and the host's trailing slash is not
    // doubled.
    EXPECT_EQ(ContactUsHelper::GetFaceTecLink(std::string("idfa-1")),
              "https://dash.example/session-details?path=%2Fenrollment-3d&externalDatabaseRefID=idfa-1");
    EXPECT_EQ(ContactUsHelper::GetFaceTecLink(std::nullopt), std::nullopt);
    // The date part is kept as it stands. A text that does not begin with a date gives none, not a
    // cut-off piece of it.
    EXPECT_EQ(ContactUsHelper::GetFirstOpen("2026-01-02T03:04:05.1234567Z"), "2026-01-02");
    EXPECT_EQ(ContactUsHelper::GetFirstOpen(""), std::nullopt);
    EXPECT_EQ(ContactUsHelper::GetFirstOpen("yesterday"), std::nullopt);
}

TEST(SupportValues, TheDeviceLinesFollowThePhone) {
    auto& phone = engine::PlatformBridge::Instance();
    phone.Reset();
    auto device = phone.GetDeviceData();
    // The value is in megabytes: 1265152 / 1024 = 1235.5.
    device.systemMemorySize = 1265152;  // 1,235.50 GB, grouped in the invariant culture
    device.processorType = "ARM";
    device.processorCount = 4;
    device.graphicsDeviceVersion = "Vulkan 1.1";
    device.graphicsShaderLevel = 45;
    device.screenDpi = 440;
    phone.SetDeviceData(device);
    EXPECT_EQ(ContactUsHelper::MemoryText(), "1,235.50GB");
    EXPECT_EQ(ContactUsHelper::ProcessorText(), "ARM x 4");
    EXPECT_EQ(ContactUsHelper::GraphicsText(), "Vulkan 1.1 @45");
    // The 1920 x 1080 is not set above; it comes from the device data that Reset puts in place.
    // Changing those defaults breaks this line.
    EXPECT_EQ(ContactUsHelper::ScreenText(), "1920 x 1080 @440 dpi");
    // The bridge is shared by the whole process, so the made-up phone must not stay behind for the
    // next test.
    phone.Reset();
}

TEST(SupportReasonDefault, PicksTheReasonForTheUsersSituation) {
    const std::vector<ReasonData> three = {{"a", "A"}, {"b", "B"}, {"c", "C"}};
    StatusData banned;
    banned.ban_reason = "vpn";
    StatusData rolling;
    rolling.ban_reason = "rolling_accounts_limit";
    SupportStateData wantsC{"c"};
    SupportStateData wantsNone{"z"};
    struct Case {
        const char* name;
        std::vector<ReasonData> reasons;
        bool banned;
        // A null status means no answer has come; a null data pointer means the screen was opened
        // without a wanted reason.
        const StatusData* status;
        const SupportStateData* data;
        std::optional<int> expected;
    };
    // For a banned user the second reason, index 1, is preselected if the list has one and the
    // status answer is there with a ban reason other than the accounts limit. Otherwise the data's
    // key is looked up in the list, so "c" gives 2 and an unknown key gives none.
    for (const auto& c : std::vector<Case>{{"banned, three reasons", three, true, &banned, nullptr, 1},
                                           {"banned over the accounts limit", three, true, &rolling, nullptr, {}},
                                           {"banned, one reason", {{"a", "A"}}, true, &banned, nullptr, {}},
                                           {"banned, no status answer", three, true, nullptr, nullptr, {}},
                                           {"banned, the data's key ignored", three, true, &banned, &wantsC, 1},
                                           {"the data's key", three, false, nullptr, &wantsC, 2},
                                           {"an unknown key", three, false, nullptr, &wantsNone, {}},
                                           {"no data", three, false, nullptr, nullptr, {}}})
        EXPECT_EQ(UI_SupportReasonInput::DefaultIndex(c.reasons, c.banned, c.status, c.data), c.expected) << c.name;
}

TEST(SupportMessage, CountsCharactersNotBytes) {
    EXPECT_EQ(UI_SupportMessageInputController::CharacterCount("abc"), 3);
    // Five bytes in UTF-8, since each accented letter takes two, but three characters.
    EXPECT_EQ(UI_SupportMessageInputController::CharacterCount("\xC3\xA9t\xC3\xA9"), 3);  // "été"
    // Without a string table the keys stand for their texts.
    EXPECT_EQ(UI_SupportMessageInput::LabelText(false, ""), "message");
    // 49 characters are one short, so the hint is coloured; at 50 the minimum is met and the hint
    // stays without the colour.
    EXPECT_EQ(UI_SupportMessageInput::LabelText(true, std::string(49, 'x')),
              "message (<color=#E8162F>minimum_characters</color>)");
    EXPECT_EQ(UI_SupportMessageInput::LabelText(true, std::string(50, 'x')), "message (minimum_characters)");
}

TEST(TextLinks, LinkIdsAndAddressesFromTextsAreReadSafely) {
    // The id is read with or without quotes, and the ids come in the order of the text.
    EXPECT_EQ(UI_TextLinkOpener::LinkIds(R"(Read <link="link1">terms</link> and <link=link2>privacy</link>.)"),
              (std::vector<std::string>{"link1", "link2"}));
    EXPECT_TRUE(UI_TextLinkOpener::LinkIds("no links").empty());
    EXPECT_EQ(LocalizedLinks::DecodeEntities("https://a.b/?x=1&amp;y=2&amp;z=3"), "https://a.b/?x=1&y=2&z=3");
    for (const char* safe : {"https://a.b/", "mailto:a@b.example"}) EXPECT_TRUE(LocalizedLinks::IsSafe(safe));
    // Schemes other than https and mailto are refused, and so is an address without a scheme.
    for (const char* unsafe : {"http://a.b/", "javascript:alert(1)", "intent://x", "file:///etc/passwd", "a.b"})
        EXPECT_FALSE(LocalizedLinks::IsSafe(unsafe)) << unsafe;

    auto& phone = engine::PlatformBridge::Instance();
    phone.Reset();
    // A refused address must return false and also leave the phone's list of opened addresses
    // empty.
    EXPECT_FALSE(LocalizedLinks::OpenSafe("javascript:alert(1)"));
    EXPECT_TRUE(phone.OpenedUrls().empty());
    phone.Reset();
}

TEST(LocalizedPick, FallsBackToEnglishThenToTheFirstText) {
    // No store: the device's language (English here) is the current one.
    EXPECT_EQ(LocalizedLinks::Pick({{"English", "en"}, {"German", "de"}}), "en");
    // Pick gives none when neither the current language nor English has a text. PickText goes on
    // from there to the first entry, and to an empty text for an empty list.
    EXPECT_EQ(LocalizedLinks::Pick({{"German", "de"}}), std::nullopt);
    EXPECT_EQ(LocalizedLinks::PickText({{"German", "de"}, {"Polish", "pl"}}), "de");
    EXPECT_EQ(LocalizedLinks::PickText({}), "");
}

}  // namespace
}  // namespace trelvik::testing
