/*
 * Checks the remote configuration items: how they read text, how they take values from the
 * service, and how they register with a list. An item can be filled in two ways that follow
 * different rules. LoadFromString reads the text strictly as JSON, except for plain texts, while
 * Init and SetValue use the service's looser readings of flags and integers. On either path a
 * failed read throws and leaves the previous value in place, whereas a key the service lacks
 * clears the item. Items join their list on construction and leave it on destruction.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/remoteconfig/items/RCCollectionItems.h"
#include "app/core/remoteconfig/items/RCRecordItems.h"
#include "app/core/remoteconfig/items/RCScalarItems.h"
#include "kits/remoteconfig/SimulatedRemoteConfigKit.h"
#include "tests/app/core/logging/LoggingTestSupport.h"

namespace trelvik {
namespace {

// A service whose active configuration is exactly the given values.
std::shared_ptr<kits::SimulatedRemoteConfigKit> ServiceWith(std::map<std::string, std::string> values) {
    auto kit = std::make_shared<kits::SimulatedRemoteConfigKit>();
    // The order matters: values are served first, then fetched, and only activation makes them the
    // configuration that Init reads.
    kit->SetServedValues(std::move(values));
    kit->FetchAsync(0, nullptr);  // no world: completes at once
    kit->ActivateAsync(nullptr);
    return kit;
}

// ---- LoadFromString

TEST(RemoteConfigItemText, ScalarsReadJsonExceptTextsWhichAreTakenUnchanged) {
    // The list is declared before its items, so it is destroyed after them and each item can still
    // leave it.
    RemoteConfigItemList list;
    RCInt number(list, "n");
    number.LoadFromString("5");
    EXPECT_EQ(number.value, 5);
    number.LoadFromString("5.0");
    EXPECT_EQ(number.value, 5) << "a whole number written with a fraction part";
    // Each text fails for its own reason: not JSON, a real fraction, a quoted number, one more
    // than the largest 32-bit integer (2147483647), and a boolean. The value stays 5 from the
    // earlier reads.
    for (const char* bad : {"x", "5.5", "\"5\"", "2147483648", "true"}) {
        EXPECT_ANY_THROW(number.LoadFromString(bad)) << bad;
        EXPECT_EQ(number.value, 5) << "a failed read keeps the value: " << bad;
    }

    RCBool flag(list, "b");
    flag.LoadFromString("true");
    EXPECT_TRUE(flag.value);
    // Valid JSON is not enough, since the type must match too: 1 is a number, not a flag. The
    // service path is looser and accepts words such as "yes".
    EXPECT_ANY_THROW(flag.LoadFromString("1"));
    EXPECT_ANY_THROW(flag.LoadFromString("yes"));
    EXPECT_TRUE(flag.value);

    // Quotes, braces and outer spaces are part of the value here, so a text item cannot fail on
    // malformed JSON.
    RCString text(list, "s");
    text.LoadFromString("  \"quoted\" and  spaced ");
    EXPECT_EQ(text.value, "  \"quoted\" and  spaced ");
    text.LoadFromString("{not json");
    EXPECT_EQ(text.value, "{not json");
}

TEST(RemoteConfigItemText, ListsAndMapsReadTheirJsonFormsAndAreEmptyWhenBlankOrNull) {
    RemoteConfigItemList list;
    RCListInt ints(list, "li");
    RCListString texts(list, "ls");
    RCDictionaryStringBool flags(list, "db");
    RCDictionaryStringString pairs(list, "ds");
    RCDictionaryStringListString groups(list, "dl");

    ints.LoadFromString("[1, 2, 3]");
    texts.LoadFromString(R"(["a", "b"])");
    // A null entry is dropped rather than read as false, so z is missing from the expected map.
    flags.LoadFromString(R"({"x": true, "y": false, "z": null})");
    pairs.LoadFromString(R"({"USD": "$"})");
    groups.LoadFromString(R"({"banned": ["net_a", "net_b"], "restricted": []})");
    EXPECT_EQ(ints.value, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(texts.value, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(flags.value, (std::map<std::string, bool>{{"x", true}, {"y", false}}));
    EXPECT_EQ(pairs.value, (std::map<std::string, std::string>{{"USD", "$"}}));
    EXPECT_EQ(groups.value.at("banned"), (std::vector<std::string>{"net_a", "net_b"}));

    // One element of the wrong type fails the whole list. Nothing is partly stored, and ints keeps
    // its three numbers.
    EXPECT_ANY_THROW(ints.LoadFromString(R"([1, "2"])"));
    EXPECT_ANY_THROW(texts.LoadFromString(R"({"a": 1})"));
    EXPECT_EQ(ints.value.size(), 3u);

    // Blank and null count as a valid empty value, unlike the malformed texts above, so they do
    // replace what was there.
    ints.LoadFromString("null");
    texts.LoadFromString("  ");
    EXPECT_TRUE(ints.value.empty());
    EXPECT_TRUE(texts.value.empty());
}

// The misspelled key "Hugarian" is stored under "Hungarian", so callers look up one name only.
// When both are present, the correctly spelled entry wins.
TEST(RemoteConfigItemText, LanguageMapsAcceptBothSpellingsOfHungarian) {
    RemoteConfigItemList list;
    RCDictionarySystemLanguageString links(list, "faq_localized_links");
    links.LoadFromString(R"({"English": "https://e", "Hugarian": "https://h"})");
    EXPECT_EQ(links.value, (LanguageMap<std::string>{{"English", "https://e"}, {"Hungarian", "https://h"}}));
    links.LoadFromString(R"({"Hungarian": "https://right", "Hugarian": "https://old"})");
    EXPECT_EQ(links.value.at("Hungarian"), "https://right");

    RCIdentityValidationTexts identity(list, "identity_validation_texts");
    // Members the record does not know are ignored, so new ones can be served without breaking
    // this reader.
    identity.LoadFromString(R"({"German": {"title": "Bestätigen", "unknown": 1}})");
    EXPECT_EQ(identity.value.at("German").title, "Bestätigen");
}

// The value is optional, so three states stay apart: nothing read or null gives no record, {}
// gives a record full of defaults (60 here), and a given member overrides its default. Code using
// the item has to check for a record before reading members.
TEST(RemoteConfigItemText, RecordItemsTellNoRecordFromAnEmptyRecord) {
    RemoteConfigItemList list;
    RCAdSystemConfig ads(list, "ad_system_config");
    EXPECT_FALSE(ads.value.has_value()) << "no record before anything is read";

    ads.LoadFromString("{}");
    ASSERT_TRUE(ads.value.has_value());
    EXPECT_FLOAT_EQ(ads.value->min_time_between_ads, 60.0f) << "an empty record takes the record's defaults";

    ads.LoadFromString(R"({"min_time_between_ads": 45, "future_member": [1]})");
    EXPECT_FLOAT_EQ(ads.value->min_time_between_ads, 45.0f);

    // A member of the wrong type and a root of the wrong kind both throw, and the earlier 45 is
    // still there after both.
    EXPECT_ANY_THROW(ads.LoadFromString(R"({"min_time_between_ads": "soon"})"));
    EXPECT_ANY_THROW(ads.LoadFromString("[]"));
    EXPECT_FLOAT_EQ(ads.value->min_time_between_ads, 45.0f) << "the record survives a failed read";

    ads.LoadFromString("null");
    EXPECT_FALSE(ads.value.has_value());
}

// ---- SetValue and Init

TEST(RemoteConfigItemService, IntegersAreWrappedTo32BitsAndFlagsUseTheServiceReading) {
    RemoteConfigItemList list;
    RCInt number(list, "n");
    RCBool flag(list, "b");
    number.SetValue(kits::RemoteConfigValue("4294967301", kits::RemoteConfigValueSource::Remote));
    EXPECT_EQ(number.value, 5);
    number.SetValue(kits::RemoteConfigValue("-2147483649", kits::RemoteConfigValueSource::Remote));
    EXPECT_EQ(number.value, 2147483647);
    flag.SetValue(kits::RemoteConfigValue("yes", kits::RemoteConfigValueSource::Remote));
    EXPECT_TRUE(flag.value);
    // The looser reading still has limits: an unknown word throws the service's own error type,
    // and the flag keeps its earlier value.
    EXPECT_THROW(flag.SetValue(kits::RemoteConfigValue("maybe", kits::RemoteConfigValueSource::Remote)),
                 kits::RemoteConfigValueError);
    EXPECT_TRUE(flag.value);
}

class RemoteConfigItemInit : public LoggingTest {};

// Absence is not an error: every item is reset to its empty state and nothing reaches the crash
// kit. Init thus discards values loaded earlier as well as the constructor placeholder, so
// "no_experiment" becomes an empty text instead of coming back as a default.
TEST_F(RemoteConfigItemInit, AKeyTheActiveConfigurationLacksClearsTheItem) {
    RemoteConfigItemList list;
    RCBool flag(list, "flag");
    RCString experiment(list, "experiment_id", "no_experiment");
    RCListInt counts(list, "counts");
    RCAdSystemConfig ads(list, "ad_system_config");
    flag.LoadFromString("true");
    counts.LoadFromString("[1]");
    ads.LoadFromString("{}");
    EXPECT_EQ(experiment.value, "no_experiment") << "the placeholder holds until Init";

    // Only counts is served, and with an empty text. The other three keys are missing altogether,
    // so both forms of absence are covered in one pass.
    auto service = ServiceWith({{"counts", ""}});
    for (RemoteConfigItemBase* item : list.Items()) item->Init(*service);
    EXPECT_FALSE(flag.value);
    EXPECT_EQ(experiment.value, "");
    EXPECT_TRUE(counts.value.empty()) << "an empty text counts as absent";
    EXPECT_FALSE(ads.value.has_value());
    EXPECT_TRUE(crash->Exceptions().empty());
}

// One Init call through the base class serves every kind of item. The flag accepts "on", the text
// keeps its outer spaces and brackets, and the help texts are parsed as JSON.
TEST_F(RemoteConfigItemInit, FetchedValuesAreReadWithTheServiceReadings) {
    RemoteConfigItemList list;
    RCBool flag(list, "flag");
    RCInt number(list, "number");
    RCString text(list, "text");
    RCHelpTexts help(list, "help_texts");
    auto service = ServiceWith({{"flag", "on"},
                                {"number", "12"},
                                {"text", " raw [text] "},
                                {"help_texts", R"([{"id": 2, "title": {"English": "Why?"}}])"}});
    for (RemoteConfigItemBase* item : list.Items()) item->Init(*service);
    EXPECT_TRUE(flag.value);
    EXPECT_EQ(number.value, 12);
    EXPECT_EQ(text.value, " raw [text] ");
    ASSERT_EQ(help.value.size(), 1u);
    EXPECT_EQ(help.value[0].title.at("English"), "Why?");
}

// Init reports a failure in three places: a crash log line naming the key, a recorded exception,
// and a RemoteConfigParseError for the caller. A caller looping over a list has to catch it per
// item if the remaining items are still to be read.
TEST_F(RemoteConfigItemInit, AValueThatDoesNotParseIsLoggedRecordedAndRaisedAndTheItemKeepsItsValue) {
    RemoteConfigItemList list;
    RCAdSystemConfig ads(list, "ad_system_config");
    RCInt number(list, "number");
    ads.LoadFromString(R"({"min_time_between_ads": 30})");
    number.LoadFromString("7");
    auto service = ServiceWith({{"ad_system_config", R"({"min_time_between_ads": "x"})"}, {"number", "seven"}});

    try {
        ads.Init(*service);
        ADD_FAILURE() << "no error raised";
    } catch (const RemoteConfigParseError& e) {
        EXPECT_EQ(e.Key(), "ad_system_config");
        // The message builds up from the outside in: the item's key, then the member inside the
        // record, then the type mismatch.
        EXPECT_EQ(std::string(e.what()), "ad_system_config: min_time_between_ads: expected number, got string");
    }
    EXPECT_THROW(number.Init(*service), RemoteConfigParseError);

    EXPECT_FLOAT_EQ(ads.value->min_time_between_ads, 30.0f);
    EXPECT_EQ(number.value, 7);
    EXPECT_EQ(crash->LogLines(), (std::vector<std::string>{"Error parsing: ad_system_config", "Error parsing: number"}));
    ASSERT_EQ(crash->Exceptions().size(), 2u);
    EXPECT_EQ(crash->Exceptions()[0].typeName, "RemoteConfigParseError");
    EXPECT_EQ(crash->Exceptions()[1].message.rfind("number: ", 0), 0u) << "the report names the key";
}

// ---- registration

TEST(RemoteConfigItemRegistration, ItemsJoinTheirOwnListInCreationOrderAndLeaveItWhenDestroyed) {
    RemoteConfigItemList first;
    RemoteConfigItemList second;
    RCBool a(first, "a");
    // Held by pointer so that the middle item can be destroyed while its neighbours live on.
    auto b = std::make_unique<RCInt>(first, "b");
    RCString c(first, "c");
    RCString other(second, "other");

    ASSERT_EQ(first.Size(), 3u);
    EXPECT_EQ(first.Items()[0], &a);
    EXPECT_EQ(first.Items()[1], b.get());
    EXPECT_EQ(first.Find("c"), &c);
    EXPECT_EQ(first.Find("other"), nullptr);
    EXPECT_EQ(second.Size(), 1u);

    // Removal closes the gap without reordering: c moves from index 2 to 1, so an index into
    // Items() does not stay valid once an item is destroyed.
    b.reset();
    ASSERT_EQ(first.Size(), 2u);
    EXPECT_EQ(first.Items()[1], &c);
    EXPECT_EQ(first.Find("b"), nullptr);
}

// Covers the reverse order of destruction. The list clears the owner of its remaining items as it
// goes, and the item's destructor relies on that to know there is no list left to leave.
TEST(RemoteConfigItemRegistration, AnItemOutlivingItsListIsLetGo) {
    auto list = std::make_unique<RemoteConfigItemList>();
    RCBool survivor(*list, "survivor");
    EXPECT_EQ(survivor.Owner(), list.get());
    list.reset();
    EXPECT_EQ(survivor.Owner(), nullptr);
    // Destroying the survivor now must not touch the freed list (the sanitizer build checks it).
}

}  // namespace
}  // namespace trelvik
