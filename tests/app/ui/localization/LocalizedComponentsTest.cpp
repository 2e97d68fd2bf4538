/*
 * Tests when the localized texts, dates and images write to their labels and sprites, and what
 * they write. A text on a screen needs both storage, which holds the current language, and the
 * loaded string table; it then applies when its screen opens and on language changes while that
 * screen is on. Some kinds add their own triggers: a new key, a condition, a format argument, a
 * backend data update or the remote configuration. Labels and sprites on the screens start as
 * "designer", so a test can tell an untouched component from a written one, and logged errors
 * gather in a list the format tests inspect.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "app/backend/Server.h"
#include "app/backend/UserIdentificationSystem.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/logging/LogUtils.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/CultureInfo.h"
#include "app/core/utils/StringFormat.h"
#include "app/ui/elements/UI_DisplayTrelvikUserId.h"
#include "app/ui/localization/LocalizedDate.h"
#include "app/ui/localization/LocalizedImage.h"
#include "app/ui/localization/LocalizedText.h"
#include "app/ui/localization/LocalizedText_Dynamic.h"
#include "app/ui/localization/LocalizedText_Formatted.h"
#include "app/ui/localization/LocalizedText_Parameterized.h"
#include "app/ui/localization/PlatformDependentLocalizedText.h"
#include "app/ui/localization/SimpleLocalizedText.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "tests/app/ui/localization/LocalizedComponentsFixture.h"

namespace trelvik::testing {
namespace {

using namespace std::chrono;

// A parameterized text whose values the test sets.
class ParameterizedSample : public LocalizedText_Parameterized {
public:
    // A plain vector, so a change to it goes unseen until UpdateText() or another apply reads it
    // through GetParameters().
    std::vector<std::string> parameters;
    std::vector<std::string> GetParameters() override { return parameters; }
};

// ---- when a text applies ---------------------------------------------------

// Either may come first; until both are there the designer's text stays
// (never the raw key).
class ReadinessOrder : public LocalizedComponentsTest, public ::testing::WithParamInterface<bool> {};

// Screen B opens with neither part ready, so the text has to wait for two events in either order.
// The check after the first one catches a text that applies too early; the last one, a text that
// does not listen for the second.
TEST_P(ReadinessOrder, ATextOpenedBeforeStorageAndTableAreReadyShowsItsTranslationOnceBothAre) {
    const bool storageFirst = GetParam();
    auto& text = AddText<LocalizedText>(b, "Retry", "retry");
    Open(b);
    EXPECT_EQ(TextOf(text), "designer");
    if (storageFirst) {
        InitializeStorage();
        EXPECT_EQ(TextOf(text), "designer");
        LoadTable();
    } else {
        LoadTable();
        EXPECT_EQ(TextOf(text), "designer");
        InitializeStorage();
    }
    EXPECT_EQ(TextOf(text), "Try again");
}

INSTANTIATE_TEST_SUITE_P(LocalizedComponents, ReadinessOrder, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "StorageFirst" : "TableFirst"; });

TEST_F(LocalizedComponentsTest, ATextAppliesOncePerLanguageAndFollowsChangesOnlyWhileOnScreen) {
    Ready();
    auto& text = Add<CountingText>(b, "Retry", [](CountingText& t) { t._localizationKey = "retry"; });
    Open(b);
    EXPECT_EQ(text.applies, 1);
    EXPECT_EQ(TextOf(text), "Try again");

    // Opened again in the same language: not touched.
    Open(a);
    Open(b);
    EXPECT_EQ(text.applies, 1);

    // A change while off screen waits for the next opening.
    Open(a);
    // A text has to know which language it last applied: reopened in the same one it stayed at 1,
    // and reopened after this change it goes to 2.
    SetLanguage(SupportedLanguage::German);
    EXPECT_EQ(text.applies, 1);
    EXPECT_EQ(TextOf(text), "Try again");
    Open(b);
    EXPECT_EQ(text.applies, 2);
    EXPECT_EQ(TextOf(text), "Erneut versuchen");

    // A change while on screen applies at once.
    SetLanguage(SupportedLanguage::Spanish);
    EXPECT_EQ(text.applies, 3);
    EXPECT_EQ(TextOf(text), "Reintentar");

    // Closed, it no longer listens.
    Open(a);
    SetLanguage(SupportedLanguage::English);
    EXPECT_EQ(text.applies, 3);
    EXPECT_EQ(TextOf(text), "Reintentar");
}

TEST_F(LocalizedComponentsTest, ALanguageChangeReTranslatesEveryActiveLocalizedComponent) {
    Ready();
    ids->TrelvikUserId->Value = "user-42";
    auto& plain = AddText<LocalizedText>(b, "Plain", "retry");
    auto& formatted = Add<LocalizedText_Formatted>(b, "Formatted", [](LocalizedText_Formatted& t) {
        // Case and format both act on the translation: "Quit" becomes "QUIT" in the brackets,
        // which gives "[QUIT]".
        t._localizationKey = "quit";
        t._format = "[{0}]";
        t._textCase = TextCase::UPPERCASE;
    });
    auto& dynamic = AddText<LocalizedText_Dynamic>(b, "Dynamic", "next_cashout_timer");
    auto& parameterized = Add<ParameterizedSample>(b, "Parameterized", [](ParameterizedSample& t) {
        t._localizationKey = "goal_reward_text";
        // A string goes into the template as it is, so the comma stays in German too, where a
        // formatted number would read 1.500.
        t.parameters = {"1,500"};
    });
    auto& platform = Add<PlatformDependentLocalizedText>(b, "Platform", [](PlatformDependentLocalizedText& t) {
        t._androidLocalizationKey = "got_it";
        t._iOSLocalizationKey = "ok";
    });
    auto& date = Add<LocalizedDate>(b, "Date", [](LocalizedDate& d) {
        d.SetDateTime(sys_days{year{2026} / March / 5});
    });
    auto& image = AddText<LocalizedImage>(b, "Image", "hour");
    auto& userId = AddText<UI_DisplayTrelvikUserId>(b, "UserId", "next_cashout_timer");
    SimpleLocalizedText* simple = nullptr;
    // This text belongs to no screen, so its own object being active is what makes it apply. It
    // writes to the label wired to it here.
    world->Build([&] {
        engine::Node* node = world->CreateObject("Outside");
        auto& label = node->AddComponent<engine::Text>();
        simple = &node->AddComponent<SimpleLocalizedText>();
        simple->_text = engine::RefTo(&label);
        simple->_localizationKey = "loading";
    });
    // On the closed screen: left alone.
    auto& closed = AddText<LocalizedText>(c, "Closed", "retry");
    Open(b);
    // Given once, in English; the German pass expects the same "2h", so the argument has to
    // outlive the language change.
    dynamic.SetFormatArg(0, std::string("2h"));

    struct Expected {
        const engine::Component* component;
        std::string english;
        std::string german;
    };
    const std::vector<Expected> expected{
        {&plain, "Try again", "Erneut versuchen"},
        {&formatted, "[QUIT]", "[BEENDEN]"},
        {&dynamic, "Next cashout in 2h", "Nächste Auszahlung in 2h"},
        {&parameterized, "Reach your goal and get 1,500 bonus coins", "Erreiche dein Ziel und erhalte 1,500 Bonusmünzen"},
        {&platform, "Got it", "Verstanden"},
        {&date, "5 March 2026", "5 März 2026"},
        {&userId, "Next cashout in user-42", "Nächste Auszahlung in user-42"},
        {simple, "Loading", "Wird geladen"},
    };
    for (const auto& row : expected) EXPECT_EQ(TextOf(*row.component), row.english) << row.component->Object().Name();
    // This test sets up no remote configuration, so the sprite is the bare translation of the key,
    // with no address before it.
    EXPECT_EQ(SpriteOf(image), "hour");

    SetLanguage(SupportedLanguage::German);
    for (const auto& row : expected) EXPECT_EQ(TextOf(*row.component), row.german) << row.component->Object().Name();
    EXPECT_EQ(SpriteOf(image), "Stunde");
    // Screen C was not opened, so even a language change leaves its text unwritten.
    EXPECT_EQ(TextOf(closed), "designer");
}

TEST_F(LocalizedComponentsTest, TheUserIdTextIsItsFormatWithNothingForAMissingId) {
    Ready();
    // The missing id fills {0} with nothing, so the space before it stays at the end of the line.
    ids->TrelvikUserId->Value.reset();
    auto& userId = AddText<UI_DisplayTrelvikUserId>(b, "UserId", "next_cashout_timer");
    Open(b);
    EXPECT_EQ(TextOf(userId), "Next cashout in ");
}

TEST_F(LocalizedComponentsTest, ASimpleTextFollowsItsObjectsEnabling) {
    Ready();
    SimpleLocalizedText* simple = nullptr;
    engine::Node* node = nullptr;
    world->Build([&] {
        node = world->CreateObject("Outside");
        auto& label = node->AddComponent<engine::Text>();
        simple = &node->AddComponent<SimpleLocalizedText>();
        simple->_text = engine::RefTo(&label);
        simple->_localizationKey = "loading";
    });
    // No screen is opened: the text has applied by the end of Build, though its label and key were
    // set after AddComponent.
    EXPECT_EQ(simple->_text->text, "Loading");
    node->SetActive(false);
    // Inactive, the text misses this change; it must translate afresh when the node is active
    // again, not only listen from then on.
    SetLanguage(SupportedLanguage::German);
    EXPECT_EQ(simple->_text->text, "Loading");
    node->SetActive(true);
    EXPECT_EQ(simple->_text->text, "Wird geladen");
    simple->SetLocalizationKey("retry");
    EXPECT_EQ(simple->_text->text, "Erneut versuchen");
}

TEST_F(LocalizedComponentsTest, ADifferentKeyAppliesAtOnceAndTheSameKeyDoesNothing) {
    Ready();
    auto& text = Add<CountingText>(b, "Text", [](CountingText& t) { t._localizationKey = "retry"; });
    Open(b);
    ASSERT_EQ(text.applies, 1);
    text.SetLocalizationKey("retry");
    EXPECT_EQ(text.applies, 1);
    text.SetLocalizationKey("quit");
    EXPECT_EQ(text.applies, 2);
    EXPECT_EQ(TextOf(text), "Quit");
}

// ---- condition overrides ---------------------------------------------------

TEST_F(LocalizedComponentsTest, TheKeyFollowsItsConditionsAndANewDefaultKeyIsTheFallback) {
    Ready();
    FakeCondition& condition = Fake(false);
    auto& text = Add<LocalizedText>(b, "Text", [&](LocalizedText& t) {
        t._localizationKey = "retry";
        t._hasConditionOverrides = true;
        // The pair applies while the condition's value equals its second member, so false leaves
        // the default key "retry" and true selects "quit".
        t._localizationKeyPairs = {{&condition, true, "quit"}};
    });
    Open(b);
    EXPECT_EQ(TextOf(text), "Try again");
    condition.Set(true);
    EXPECT_EQ(text.ActiveLocalizationKey(), "quit");
    EXPECT_EQ(TextOf(text), "Quit");

    // The pair still wins; once it no longer matches, the new key shows.
    text.SetLocalizationKey("ok");
    EXPECT_EQ(TextOf(text), "Quit");
    condition.Set(false);
    EXPECT_EQ(TextOf(text), "OK");
    // The text goes while the condition is false, so the Set(true) after it is a real change that
    // would reach a listener still attached.
    world->DestroyImmediate(&text.Object());
    condition.Set(true);  // no listener left behind
}

// ---- formatting ------------------------------------------------------------

TEST_F(LocalizedComponentsTest, DynamicArgumentsGrowWithNullsAndANegativeIndexIsRefused) {
    Ready();
    auto& dynamic = AddText<LocalizedText_Dynamic>(b, "Dynamic", "next_cashout_timer");
    Open(b);
    // Without arguments no formatting takes place and the placeholder stays visible.
    EXPECT_EQ(TextOf(dynamic), "Next cashout in {0}");

    // Index 3 makes four arguments: null, null, null and 7. The template uses only {0}, which is
    // null and prints as nothing.
    dynamic.SetFormatArg(3, std::int64_t{7});
    ASSERT_EQ(dynamic.FormatArgs().size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::holds_alternative<std::monostate>(dynamic.FormatArgs()[i])) << i;
    EXPECT_EQ(TextOf(dynamic), "Next cashout in ");

    EXPECT_THROW(dynamic.SetFormatArg(-1, std::string("x")), std::out_of_range);
    EXPECT_EQ(dynamic.FormatArgs().size(), 4u);

    dynamic.SetFormatArgs(std::vector<LocalizedText_Dynamic::FormatArg>{2.5});
    EXPECT_EQ(TextOf(dynamic), "Next cashout in 2.5");
    // The language stays English while numbers follow the current culture, so 2.5 turns into 2,5
    // inside an English sentence. The fixture restores the culture afterwards.
    CultureInfo::SetCurrent(CultureInfo::FromName("de-DE"));
    dynamic.SetFormatArgs(std::vector<LocalizedText_Dynamic::FormatArg>{2.5});
    EXPECT_EQ(TextOf(dynamic), "Next cashout in 2,5");

    // Passing no list clears the arguments, which brings back the bare template, and that does not
    // count as a format error.
    dynamic.SetFormatArgs(std::nullopt);
    EXPECT_TRUE(dynamic.FormatArgs().empty());
    EXPECT_EQ(TextOf(dynamic), "Next cashout in {0}");
    EXPECT_TRUE(errors.empty());
}

TEST_F(LocalizedComponentsTest, ABadTemplateIsLoggedAndShownAsItStands) {
    Ready();
    // Keys the table lacks translate to themselves, so they are the templates.
    struct Case {
        const char* key;
        const char* reason;
    };
    // The loop's c hides screen C until the loop ends. "Only {0" lacks its closing brace; "{1}
    // left" asks for a second argument when there is only one.
    for (const Case& c : {Case{"Only {0", StringFormat::kMalformed}, Case{"{1} left", StringFormat::kIndexOutOfRange}}) {
        errors.clear();
        auto& dynamic = AddText<LocalizedText_Dynamic>(b, c.key, c.key);
        // Screen B has not been opened here, and yet a new argument writes the label at once.
        dynamic.SetFormatArg(0, std::string("x"));
        EXPECT_EQ(TextOf(dynamic), c.key);
        const std::string expected =
            std::string("Format error for key '") + c.key + "' with template '" + c.key + "': " + c.reason;
        ASSERT_FALSE(errors.empty()) << c.key;
        EXPECT_EQ(errors.back(), expected);
    }

    // A formatted text whose designer format is broken shows that format.
    errors.clear();
    // Here c is screen C again. The lone brace at the end breaks the format, so the label shows
    // the format itself and not "Quit"; opening must log the error just once.
    auto& formatted = Add<LocalizedText_Formatted>(c, "Formatted", [](LocalizedText_Formatted& t) {
        t._localizationKey = "quit";
        t._format = "{0} {";
    });
    Open(c);
    EXPECT_EQ(TextOf(formatted), "{0} {");
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(LocalizedComponentsTest, AParameterizedTextWritesFreshValuesWithoutTranslatingAgain) {
    Ready();
    auto& text = Add<ParameterizedSample>(b, "Goal", [](ParameterizedSample& t) {
        t._localizationKey = "goal_reward_text";
        t.parameters = {"10"};
    });
    Open(b);
    EXPECT_EQ(TextOf(text), "Reach your goal and get 10 bonus coins");
    text.parameters = {"20"};
    // The screen stays open and the language stays the same, so no other trigger would write the
    // 20.
    text.UpdateText();
    EXPECT_EQ(TextOf(text), "Reach your goal and get 20 bonus coins");
}

// ---- platform texts, dates and images --------------------------------------

TEST_F(LocalizedComponentsTest, ThePlatformTextShowsTheAndroidKeyAndTheIOSKeyFollowsTheConfiguration) {
    Ready();
    auto& text = Add<PlatformDependentLocalizedText>(b, "Platform", [](PlatformDependentLocalizedText& t) {
        t._androidLocalizationKey = "got_it";
        t._iOSLocalizationKey = "ok";
    });
    Open(b);
    EXPECT_EQ(TextOf(text), "Got it");
    EXPECT_EQ(text.IOSLocalizationKey(), "ok");  // no configuration: iOS keeps its own texts
    text.SetAndroidLocalizationKey("quit");
    EXPECT_EQ(TextOf(text), "Quit");
}

// A dynamic text refreshes on each data update of the backend client, and a
// platform text opened before the remote configuration is ready applies once
// it is; both only while on screen.
TEST_F(LocalizedComponentsTest, OutsideRefreshesReachATextOnlyWhileOnScreen) {
    Ready();
    Server* server = nullptr;
    TR_RemoteConfigSystem* remoteConfig = nullptr;
    world->Build([&] {
        server = &world->CreateObject("Server")->AddComponent<Server>();
        remoteConfig = &world->CreateObject("RC")->AddComponent<TR_RemoteConfigSystem>();
    });
    // The configuration's event is raised by hand below, so the test covers how the text reacts to
    // it, not how the configuration loads.
    ASSERT_FALSE(remoteConfig->IsInitialized());
    auto& dynamic = AddText<LocalizedText_Dynamic>(b, "Dynamic", "next_cashout_timer");
    auto& platform = Add<PlatformDependentLocalizedText>(
        b, "Platform", [](PlatformDependentLocalizedText& t) { t._androidLocalizationKey = "got_it"; });
    Open(b);
    dynamic.SetFormatArg(0, std::string("1h"));

    struct Case {
        const engine::Component* text;
        std::function<void()> event;
        const char* shown;
    };
    const std::vector<Case> cases{{&dynamic, [&] { server->OnDataChanged.Raise(); }, "Next cashout in 1h"},
                                  {&platform, [&] { remoteConfig->OnInitialized.Raise(); }, "Got it"}};
    for (const auto& c : cases) EXPECT_EQ(OverwrittenThen(*c.text, c.event), c.shown) << c.text->Object().Name();
    Open(a);
    // The same events again with B closed: "stale" survives, which shows that both texts stopped
    // listening.
    for (const auto& c : cases) EXPECT_EQ(OverwrittenThen(*c.text, c.event), "stale") << c.text->Object().Name();
}

TEST_F(LocalizedComponentsTest, ADateIsWrittenInTheCultureOfTheCurrentLanguage) {
    Ready();
    struct Case {
        SupportedLanguage language;
        const char* format;
        const char* text;
    };
    const sys_days day = year{2026} / January / 9;
    // Quoted and escaped letters are literals: in the Spanish format the backslash keeps the
    // second d from being read as the day. The French one pads each part, so 9 January gives
    // 09/01/26. The device culture stays en-US throughout, so the month names must come from the
    // current language.
    for (const Case& c : {Case{SupportedLanguage::English, "d MMMM yyyy", "9 January 2026"},
                          Case{SupportedLanguage::Russian, "d MMMM yyyy", "9 январь 2026"},
                          Case{SupportedLanguage::Japanese, "yyyy'年'MMMMd'日'", "2026年1月9日"},
                          Case{SupportedLanguage::French, "dd/MM/yy", "09/01/26"},
                          Case{SupportedLanguage::Spanish, "d \\de MMMM", "9 de enero"}}) {
        SetLanguage(c.language);
        auto& date = Add<LocalizedDate>(b, c.format, [&](LocalizedDate& d) { d.format = c.format; });
        // At 23:00 UTC the day is still the 9th; a shift to a time zone further east would show
        // the 10th.
        date.SetDateTime(sys_seconds{day} + hours{23});
        EXPECT_EQ(TextOf(date), c.text) << c.format;
    }
}

TEST_F(LocalizedComponentsTest, ALocalizedImageShowsTheConfiguredAddressAndLeavesNotSetAlone) {
    Ready();
    TR_RemoteConfigSystem* remoteConfig = nullptr;
    world->Build([&] { remoteConfig = &world->CreateObject("RC")->AddComponent<TR_RemoteConfigSystem>(); });
    // The prefix and the translated key are joined as they are, so the prefix has to bring its own
    // slash.
    remoteConfig->image_cloud_url.value = "https://cdn.test/";
    auto& image = AddText<LocalizedImage>(b, "Image", "hour");
    auto& notSet = AddText<LocalizedImage>(b, "NotSet", LocalizationSystem::NOT_SET);
    Open(b);
    EXPECT_EQ(SpriteOf(image), "https://cdn.test/hour");
    // This key keeps the designer's sprite, both on opening and after a language change.
    EXPECT_EQ(SpriteOf(notSet), "designer");
    SetLanguage(SupportedLanguage::Spanish);
    EXPECT_EQ(SpriteOf(image), "https://cdn.test/hora");
    EXPECT_EQ(SpriteOf(notSet), "designer");
}

}  // namespace
}  // namespace trelvik::testing
