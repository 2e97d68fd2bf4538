/*
 * Runs the localization system against small string tables written to a temporary folder, covering
 * translation, letter case, choice of language, loading and duration texts. A typical test writes
 * a table, launches a world over that folder, runs the load routine for two frames and then sets
 * the stored language; this order matters, because a loaded table decides whether a stored
 * language is kept. The static calls under test answer from the launched world's table and
 * storage, while the fixture keeps pointers to both components to set the stage and read results
 * back. The device culture is shared by the whole process, so tests change it freely and the
 * fixtures put it back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/core/localization/LocalizationExtensions.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/logging/LogUtils.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/CultureInfo.h"
#include "engine/scene/World.h"

namespace trelvik {
namespace {

namespace fs = std::filesystem;

// The gaps in this table are deliberate. German lacks "only_english", "with_comma" and
// "with_break" and has an empty "empty_in_german"; Spanish has two time parts instead of four;
// Italian and Japanese are missing altogether. In the raw string "\\n" stays two backslashes and
// an n, which JSON decodes to one backslash and an n, so turning that into a line break is left to
// Localize.
constexpr const char* kTable = R"({
  "English": {
    "time_format": "{0}d;{0}h;{0}m;{0}s",
    "hello": "Hello",
    "only_english": "Only English",
    "empty_in_german": "Not empty",
    "with_comma": "Coins#COMMA# gems#COMMA# cash",
    "with_break": "First line\\nSecond line",
    "case_sample": "straße und été"
  },
  "German": {
    "time_format": "{0} T.;{0} Std.;{0} Min.;{0} Sek.",
    "hello": "Hallo",
    "empty_in_german": "",
    "case_sample": "straße und été"
  },
  "Spanish": {
    "time_format": "{0}d;{0}h",
    "hello": "Hola"
  },
  "Russian": {
    "time_format": "{0} д.;{0} ч;{0} мин;{0} с",
    "hello": "Привет",
    "case_sample": "ёлка и ёж"
  }
})";

// Starts the table's load and keeps the error it ended with.
engine::Routine AwaitInitialize(LocalizationSystem* system, std::optional<std::string>* error) {
    // An exception thrown by Initialize comes out of the co_await, and catching it here turns it
    // into a text the test can compare. Both pointers are used after the coroutine has been
    // suspended, so what they point to must live until the routine ends.
    try {
        co_await system->Initialize();
    } catch (const std::exception& e) {
        *error = e.what();
    }
}

// One launch: a world over its own data and assets folders (the storage
// key material and a string table), with the storage and localization
// systems. The device culture is restored afterwards.
class LocalizationTest : public ::testing::Test {
protected:
    // The culture is saved before anything else can change it, and en-US gives every test of this
    // fixture the same start whatever the machine's own culture is. The process id and test name
    // keep test processes that run side by side in separate folders.
    void SetUp() override {
        savedCulture_ = CultureInfo::Current();
        CultureInfo::SetCurrent(CultureInfo::FromName("en-US"));
        root_ = fs::temp_directory_path() / ("trelvik-localization-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run with the same process id would bring old preferences and
        // tables along. The name of a parameterized test contains a slash, so root_ can be a
        // nested path, and create_directories makes the parents too.
        fs::remove_all(root_);
        fs::create_directories(root_ / "assets");
        auto realAssets = engine::Assets::FindDefaultRoot();
        // A fatal failure here skips the test body, but TearDown still runs, so it has to cope
        // with a world that was never made.
        ASSERT_TRUE(realAssets) << "the build's assets folder";
        fs::copy_file(*realAssets / "storage_key_material.txt",
                      root_ / "assets" / "storage_key_material.txt");
    }

    // The world owns both components, so the plain pointers are dropped before it goes. The world
    // is destroyed before its folders are deleted. The breadcrumb hook is static and outlives the
    // world, and a test's hook may refer to that test's local variables, so it is cleared here.
    void TearDown() override {
        localization_ = nullptr;
        storage_ = nullptr;
        world_.reset();
        LocalizationSystem::SetBreadcrumbHook({});
        CultureInfo::SetCurrent(savedCulture_);
        fs::remove_all(root_);
    }

    // The temporary stream is closed at the end of the statement, so the file is complete when
    // this returns, and an earlier table is overwritten. Binary mode keeps the bytes as given,
    // which the byte order mark test and the comparison of the breadcrumb body with kTable rely
    // on.
    void WriteTable(const std::string& text) {
        std::ofstream(root_ / "assets" / "localization.json", std::ios::binary) << text;
    }

    // Makes the world and its systems; storage is initialised when asked.
    void Launch(bool initializeStorage = true) {
        engine::WorldOptions options;
        options.dataDir = root_ / "data";
        options.assetsDir = root_ / "assets";
        // Assigning a new world builds it before the old one is destroyed, so a test that launches
        // twice has to reset world_ first. The folders stay the same between launches of one test.
        world_ = std::make_unique<engine::World>(options);
        storage_ = &world_->CreateObject("StorageSystem")->AddComponent<StorageSystem>();
        localization_ = &world_->CreateObject("LocalizationSystem")->AddComponent<LocalizationSystem>();
        if (initializeStorage) storage_->Initialize();
    }

    // Loads the table; returns the error the routine ended with, if any.
    std::optional<std::string> Load() {
        // The routine writes into this local, and it is read right after the two frames, so the
        // load has to end within them. An empty result says that no exception arrived; tests that
        // need proof of a finished load also check IsInitialized.
        std::optional<std::string> error;
        world_->Routines().Start(AwaitInitialize(localization_, &error));
        world_->RunFrames(2);
        return error;
    }

    // Stores the language after the load, even one the table lacks, because SetValue does not
    // check it against the table. The updated flag is cleared last, so a true value seen later
    // comes from the code under test and not from this set-up.
    void LaunchLoaded(SupportedLanguage language) {
        WriteTable(kTable);
        Launch();
        ASSERT_EQ(Load(), std::nullopt);
        storage_->storedCurrentLanguage.SetValue(language);
        storage_->storedCurrentLanguageUpdated.SetValue(false);
    }

    CultureInfo savedCulture_;
    fs::path root_;
    std::unique_ptr<engine::World> world_;
    // Both pointers are borrowed from world_: they are null until Launch and must not be used
    // after world_ is reset.
    StorageSystem* storage_ = nullptr;
    LocalizationSystem* localization_ = nullptr;
};

// ---- Localize ---------------------------------------------------------------

struct FallbackCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and made of
    // characters googletest accepts.
    const char* name;
    SupportedLanguage language;
    const char* key;
    const char* expected;
};

// Takes the parameter through WithParamInterface because LocalizationTest is already a Test;
// TestWithParam would bring in a second Test base.
class LocalizeFallbacks : public LocalizationTest, public ::testing::WithParamInterface<FallbackCase> {};

// The second check separates a missing key from a missing language: a key absent from German falls
// back to English for that one text, while the stored language stays German.
TEST_P(LocalizeFallbacks, TranslatesWithEnglishThenTheKeyAsFallback) {
    const FallbackCase& c = GetParam();
    LaunchLoaded(c.language);
    EXPECT_EQ(LocalizationSystem::Localize(c.key), c.expected);
    EXPECT_EQ(storage_->storedCurrentLanguage.Value(), c.language) << "a language of the table is kept";
}

// The fallback looks at whether an entry exists, not at whether it has text. German has
// "empty_in_german" with an empty text, so the key is shown although English says "Not empty".
// "with_break" is missing in German, so the English text is taken and its backslash and n still
// become a line break, which shows that the markers are replaced after the fallback.
INSTANTIATE_TEST_SUITE_P(
    Table, LocalizeFallbacks,
    ::testing::Values(
        FallbackCase{"InTheCurrentLanguage", SupportedLanguage::German, "hello", "Hallo"},
        FallbackCase{"InCyrillic", SupportedLanguage::Russian, "hello", "Привет"},
        FallbackCase{"OnlyInEnglish", SupportedLanguage::German, "only_english", "Only English"},
        FallbackCase{"Nowhere", SupportedLanguage::German, "no_such_key", "no_such_key"},
        FallbackCase{"EmptyTextGivesTheKeyNotEnglish", SupportedLanguage::German, "empty_in_german",
                     "empty_in_german"},
        FallbackCase{"EmptyKey", SupportedLanguage::German, "", ""},
        FallbackCase{"CommaMarker", SupportedLanguage::English, "with_comma", "Coins, gems, cash"},
        FallbackCase{"BackslashNIsALineBreak", SupportedLanguage::German, "with_break",
                     "First line\nSecond line"}),
    [](const auto& info) { return std::string(info.param.name); });

struct CaseCase {
    const char* name;
    const char* text;
    TextCase textCase;
    const char* expected;
};

// Needs no world, table or storage, since ApplyCase works on the text alone.
class ApplyCaseTable : public ::testing::TestWithParam<CaseCase> {};

TEST_P(ApplyCaseTable, ConvertsLettersBeyondAscii) {
    const CaseCase& c = GetParam();
    EXPECT_EQ(LocalizationSystem::ApplyCase(c.text, c.textCase), c.expected);
}

// Capitalized raises the first letter and leaves the rest, so "Paris" keeps its capital. TitleCase
// also lowers the other letters, "hELLO" to "Hello", except in a word written wholly in capitals
// such as "USD". "STRAßE" contains the lower-case "ß", so it does not count as such a word and
// becomes "Straße". Marks before a word are passed over: in "(bien)" the b is raised. Blanks and
// line breaks come through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, ApplyCaseTable,
    ::testing::Values(
        CaseCase{"AsIs", "straße Été", TextCase::AsIs, "straße Été"},
        CaseCase{"UnknownValueIsAsIs", "straße Été", static_cast<TextCase>(9), "straße Été"},
        // Simple case mapping: "ß" has no single upper-case letter and stays.
        CaseCase{"UpperSharpS", "straße", TextCase::UPPERCASE, "STRAßE"},
        CaseCase{"UpperAccentAndCyrillic", "été ёлка", TextCase::UPPERCASE, "ÉTÉ ЁЛКА"},
        CaseCase{"Lower", "ÉCOLE ЁЛКА STRAßE", TextCase::lowercase, "école ёлка straße"},
        CaseCase{"CapitalizedFirstLetterOnly", "été à Paris", TextCase::Capitalized, "Été à Paris"},
        CaseCase{"CapitalizedCyrillic", "ёж", TextCase::Capitalized, "Ёж"},
        CaseCase{"CapitalizedEmpty", "", TextCase::Capitalized, ""},
        CaseCase{"TitleWords", "hELLO wORLD", TextCase::TitleCase, "Hello World"},
        CaseCase{"TitleAccentAndCyrillic", "été ёлка и ёж", TextCase::TitleCase, "Été Ёлка И Ёж"},
        CaseCase{"TitleKeepsAllUpperWords", "your USD balance", TextCase::TitleCase, "Your USD Balance"},
        CaseCase{"TitleSharpSWordIsNotAllUpper", "STRAßE", TextCase::TitleCase, "Straße"},
        CaseCase{"TitleSkipsLeadingMarks", "¿qué tal? «très» (bien)", TextCase::TitleCase,
                 "¿Qué Tal? «Très» (Bien)"},
        CaseCase{"TitleKeepsBlanks", "  two\n lines ", TextCase::TitleCase, "  Two\n Lines "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, LocalizeAppliesTheCaseAfterTranslating) {
    LaunchLoaded(SupportedLanguage::Russian);
    EXPECT_EQ(LocalizationSystem::Localize("case_sample", TextCase::UPPERCASE), "ЁЛКА И ЁЖ");
    EXPECT_EQ(LocalizationSystem::Localize("case_sample", TextCase::TitleCase), "Ёлка И Ёж");
    // Changing the stored language is enough for the next call to use it; the table is not loaded
    // again.
    storage_->storedCurrentLanguage.SetValue(SupportedLanguage::German);
    EXPECT_EQ(LocalizationSystem::Localize("case_sample", TextCase::Capitalized), "Straße und été");
    EXPECT_EQ(LocalizationSystem::Localize("case_sample", TextCase::UPPERCASE), "STRAßE UND ÉTÉ");
}

// Italian is not in kTable and the device is set to German, so a language check made too early
// would show up as a change to German. Without a loaded table the check must not run, and the
// requested upper case is not applied to a returned key: "hello" stays "hello".
TEST_F(LocalizationTest, BeforeTheTableLoadsKeysComeBackAndTheChosenLanguageIsKept) {
    WriteTable(kTable);
    Launch();
    storage_->storedCurrentLanguage.SetValue(SupportedLanguage::Italian);
    storage_->storedCurrentLanguageUpdated.SetValue(false);
    int changes = 0;
    // Subscribed after the set-up value was stored, so the counter sees just the changes made by
    // the calls below.
    storage_->storedCurrentLanguage.Subscribe([&] { ++changes; });
    CultureInfo::SetCurrent(CultureInfo::FromName("de-DE"));

    EXPECT_EQ(LocalizationSystem::Localize("hello", TextCase::UPPERCASE), "hello");
    EXPECT_EQ(LocalizationExtensions::GetLocalizedTime(2, 1, 2, 3, 4), "time_format");
    EXPECT_EQ(storage_->storedCurrentLanguage.Value(), SupportedLanguage::Italian);
    EXPECT_FALSE(storage_->storedCurrentLanguageUpdated.Value());
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(localization_->IsInitialized());
}

TEST_F(LocalizationTest, AStoredLanguageTheTableLacksIsReplacedByTheDeviceLanguage) {
    LaunchLoaded(SupportedLanguage::Italian);
    // Set after the load and just before the call, because the device language is asked for when
    // Localize meets a stored language that the table lacks.
    CultureInfo::SetCurrent(CultureInfo::FromName("de-AT"));
    int changes = 0;
    storage_->storedCurrentLanguage.Subscribe([&] { ++changes; });

    EXPECT_EQ(LocalizationSystem::Localize("hello"), "Hallo");
    EXPECT_EQ(storage_->storedCurrentLanguage.Value(), SupportedLanguage::German);
    EXPECT_TRUE(storage_->storedCurrentLanguageUpdated.Value());
    EXPECT_EQ(changes, 1);
    // The preference holds the language's name under the item's own name, and it is already there
    // with no frame run since the change.
    EXPECT_EQ(world_->Prefs().GetString("storedCurrentLanguage"), "German") << "a plain item writes at once";

    EXPECT_EQ(LocalizationSystem::Localize("hello"), "Hallo");
    EXPECT_EQ(changes, 1) << "a language of the table is not stored again";
}

// The device language is stored even though the table lacks it too, so Japanese becomes the stored
// language while the texts come from English. The duration takes the same path: zero days are
// skipped, then 1 hour and 2 minutes are written with the English format.
TEST_F(LocalizationTest, ADeviceLanguageTheTableLacksTooFallsBackToEnglish) {
    LaunchLoaded(SupportedLanguage::Italian);
    CultureInfo::SetCurrent(CultureInfo::FromName("ja-JP"));

    EXPECT_EQ(LocalizationSystem::Localize("hello"), "Hello");
    EXPECT_EQ(LocalizationSystem::Localize("no_such_key"), "no_such_key");
    EXPECT_EQ(storage_->storedCurrentLanguage.Value(), SupportedLanguage::Japanese);
    EXPECT_TRUE(storage_->storedCurrentLanguageUpdated.Value());
    EXPECT_EQ(LocalizationExtensions::GetLocalizedTime(2, 0, 1, 2, 0), "1h 2m");
}

// The table loads without storage being initialised, and the Russian text shows that the language
// then comes straight from the device culture. Neither the preference nor the updated flag may be
// touched, as nothing has been read from storage yet that could be compared or replaced.
TEST_F(LocalizationTest, BeforeStorageIsReadyTheDeviceLanguageIsReadButNothingIsWritten) {
    WriteTable(kTable);
    Launch(/*initializeStorage=*/false);
    ASSERT_EQ(Load(), std::nullopt);
    CultureInfo::SetCurrent(CultureInfo::FromName("ru-RU"));

    EXPECT_EQ(LocalizationSystem::Localize("hello"), "Привет");
    EXPECT_FALSE(world_->Prefs().HasKey("storedCurrentLanguage"));
    EXPECT_FALSE(storage_->storedCurrentLanguageUpdated.Value());
}

// ---- device language ----------------------------------------------------------

struct DeviceCase {
    const char* culture;
    SupportedLanguage expected;
};

// Saves and restores the culture itself, because it does not use the fixture with the world.
class SystemLanguage : public ::testing::TestWithParam<DeviceCase> {
protected:
    void SetUp() override { saved_ = CultureInfo::Current(); }
    void TearDown() override { CultureInfo::SetCurrent(saved_); }
    CultureInfo saved_;
};

TEST_P(SystemLanguage, ComesFromTheDeviceCultureThroughTheCodeTable) {
    CultureInfo::SetCurrent(CultureInfo::FromName(GetParam().culture));
    // The suite has no name generator, so its tests are just numbered; the culture in the message
    // tells which row failed.
    EXPECT_EQ(LocalizationSystem::GetSystemLanguage(), GetParam().expected) << GetParam().culture;
}

// The language part decides and the region is ignored: "es-MX" gives Spanish, and "pt-BR" gives
// Portuguese while "br-FR" gives English. Filipino is reached by two codes, "fil" and "tl". A code
// without a match, such as "xx", ends at English.
INSTANTIATE_TEST_SUITE_P(
    Table, SystemLanguage,
    ::testing::Values(
        DeviceCase{"en-GB", SupportedLanguage::English}, DeviceCase{"es-MX", SupportedLanguage::Spanish},
        DeviceCase{"pt-BR", SupportedLanguage::Portuguese}, DeviceCase{"de-CH", SupportedLanguage::German},
        DeviceCase{"fr-BE", SupportedLanguage::French}, DeviceCase{"ja-JP", SupportedLanguage::Japanese},
        DeviceCase{"ru-RU", SupportedLanguage::Russian}, DeviceCase{"id-ID", SupportedLanguage::Indonesian},
        DeviceCase{"fil-PH", SupportedLanguage::Filipino}, DeviceCase{"tl", SupportedLanguage::Filipino},
        // Country codes of the table that are other languages' codes never match.
        DeviceCase{"sv-SE", SupportedLanguage::English}, DeviceCase{"uk-UA", SupportedLanguage::English},
        DeviceCase{"br-FR", SupportedLanguage::English}, DeviceCase{"ca-ES", SupportedLanguage::English},
        DeviceCase{"xx", SupportedLanguage::English}, DeviceCase{"", SupportedLanguage::English}));

// The table is written but not loaded. SetInitialLanguage does not need it and does not consult
// it: Polish is stored although kTable has no Polish texts. Clearing the flag first makes it tell
// whether the call stored anything.
TEST_F(LocalizationTest, SetInitialLanguageStoresTheDeviceLanguageOnlyWhenItDiffers) {
    WriteTable(kTable);
    Launch();
    CultureInfo::SetCurrent(CultureInfo::FromName("sv-SE"));
    storage_->storedCurrentLanguage.SetValue(SupportedLanguage::English);
    storage_->storedCurrentLanguageUpdated.SetValue(false);

    LocalizationSystem::SetInitialLanguage();
    EXPECT_FALSE(storage_->storedCurrentLanguageUpdated.Value()) << "Swedish gives English, already stored";

    CultureInfo::SetCurrent(CultureInfo::FromName("pl-PL"));
    LocalizationSystem::SetInitialLanguage();
    EXPECT_EQ(storage_->storedCurrentLanguage.Value(), SupportedLanguage::Polish);
    EXPECT_TRUE(storage_->storedCurrentLanguageUpdated.Value());
}

// ---- loading --------------------------------------------------------------------

TEST_F(LocalizationTest, LoadingFillsTheTableAndRaisesTheEventOnce) {
    WriteTable(kTable);
    Launch();
    int raised = 0;
    localization_->OnSystemInitialized.Subscribe([&] { ++raised; });
    // Stays empty unless the hook is called, which the ASSERT_TRUE below checks before the fields
    // are read.
    std::optional<LocalizationBreadcrumb> breadcrumb;
    LocalizationSystem::SetBreadcrumbHook([&](const LocalizationBreadcrumb& b) { breadcrumb = b; });

    EXPECT_EQ(Load(), std::nullopt);
    EXPECT_TRUE(localization_->IsInitialized());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(localization_->Languages().size(), 4u);
    ASSERT_TRUE(breadcrumb);
    EXPECT_EQ(fs::path(breadcrumb->location).filename(), "localization.json");
    // The load reports the status 200 although the table comes from a file in the assets folder,
    // and the body is the whole file text, unchanged.
    EXPECT_EQ(breadcrumb->responseCode, 200);
    EXPECT_EQ(breadcrumb->body, kTable);
    EXPECT_EQ(breadcrumb->expectedType, "Dictionary<SupportedLanguage, Dictionary<string,string>>");

    // Runs Initialize a second time on the same system: it ends without an error, and the event
    // count stays at one.
    EXPECT_EQ(Load(), std::nullopt);
    EXPECT_EQ(raised, 1) << "the table is loaded once";
}

struct BadTableCase {
    const char* name;
    std::optional<std::string> file;  // none: no file at all
    const char* errorPart;
};

class LoadFailure : public LocalizationTest, public ::testing::WithParamInterface<BadTableCase> {};

TEST_P(LoadFailure, LeavesTheSystemUninitialisedAndEndsTheRoutineWithTheError) {
    const BadTableCase& c = GetParam();
    if (c.file) WriteTable(*c.file);
    Launch();
    std::vector<LogData> records;
    // OnLog is shared by the process and this handler writes into a local, so the subscription is
    // scoped to the test. It starts after Launch, so records from creating the systems are not
    // counted.
    auto subscription = LogUtils::OnLog().SubscribeScoped([&](const LogData& record) {
        if (record.channel == "Core") records.push_back(record);
    });

    std::optional<std::string> error = Load();
    ASSERT_TRUE(error);
    EXPECT_NE(error->find(c.errorPart), std::string::npos) << *error;
    // The same text has to arrive in three places: the exception that ends the routine, LoadError,
    // and the logged record checked below.
    EXPECT_EQ(localization_->LoadError(), *error);
    EXPECT_FALSE(localization_->IsInitialized());
    EXPECT_EQ(LocalizationSystem::Localize("hello"), "hello");
    EXPECT_EQ(localization_->GetKeys(), std::vector<std::string>{"NOT SET"});

    // Counted after Localize and GetKeys have run, so neither of them may add a "Core" record of
    // its own once the load has failed.
    ASSERT_EQ(records.size(), 1u);
    ASSERT_TRUE(records[0].exception) << "reported as an exception, so the crash-report service gets it";
    EXPECT_EQ(records[0].exception->message, *error);
}

// One bad entry fails the whole load, be it an unknown language name or a text that is a number.
// An empty file can be read, so it is reported as invalid JSON and not as unreadable. "no JSON
// object" covers two levels: the document itself and the texts of one language.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadFailure,
    ::testing::Values(
        BadTableCase{"BadJson", std::string(R"({"English": {"hello": "Hello",)"), "no valid JSON"},
        BadTableCase{"Empty", std::string(""), "no valid JSON"},
        BadTableCase{"MissingFile", std::nullopt, "cannot be read"},
        BadTableCase{"NotAnObject", std::string(R"(["English"])"), "no JSON object"},
        BadTableCase{"UnknownLanguage", std::string(R"({"Klingon": {}})"), "unknown language"},
        BadTableCase{"TextsNotAnObject", std::string(R"({"English": "Hello"})"), "no JSON object"},
        BadTableCase{"TextNotAString", std::string(R"({"English": {"count": 3}})"), "no string"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, ReadsBothSpellingsOfHungarianAndAByteOrderMark) {
    // The three bytes in front are the UTF-8 byte order mark, which has to be skipped before
    // parsing. The last hex escape ends at the brace because that is no hex digit. "Hugarian" in
    // the file has to arrive under the enum's Hungarian.
    WriteTable("\xEF\xBB\xBF{\"Hugarian\": {\"hello\": \"Szia\"}, \"English\": {\"hello\": \"Hello\"}}");
    Launch();
    ASSERT_EQ(Load(), std::nullopt);
    // FindText is given its language directly, so the stored language plays no part here.
    EXPECT_EQ(LocalizationSystem::FindText(SupportedLanguage::Hungarian, "hello"), "Szia");
}

TEST_F(LocalizationTest, GetKeysListsTheFirstLanguageInFileOrderAfterNotSet) {
    WriteTable(kTable);
    Launch();
    // These are the seven English keys in the order they are written, not sorted, so the reading
    // has to preserve the file's order. Keys of the later languages do not appear in the list on
    // their own account.
    const std::vector<std::string> expected{"NOT SET",         "time_format", "hello",      "only_english",
                                            "empty_in_german", "with_comma",  "with_break", "case_sample"};
    EXPECT_EQ(localization_->GetKeys(), expected) << "read at once when nothing is loaded";
    EXPECT_FALSE(localization_->IsInitialized());
    EXPECT_EQ(LocalizationSystem::Localize("hello"), "hello") << "reading the keys loads no translations";
    ASSERT_EQ(Load(), std::nullopt);
    EXPECT_EQ(localization_->GetKeys(), expected);
}

// ---- durations --------------------------------------------------------------------

struct TimeCase {
    const char* name;
    SupportedLanguage language;
    // size is the largest number of units to write; the other four are the duration, from the
    // largest unit to the smallest.
    int size, days, hours, minutes, seconds;
    const char* expected;
};

class LocalizedTime : public LocalizationTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(LocalizedTime, WritesConsecutiveUnitsFromTheFirstNonZeroOne) {
    const TimeCase& c = GetParam();
    LaunchLoaded(c.language);
    EXPECT_EQ(LocalizationExtensions::GetLocalizedTime(c.size, c.days, c.hours, c.minutes, c.seconds),
              c.expected);
}

// Zero units are skipped until the last pass, which takes the next unit even if it is zero. With
// size 3, 1d 0h 5m 0s writes the day, skips the hours, writes the minutes and ends with "0s". With
// size 2, 0d 2h 0m 7s writes "2h 0m" and never gets to the seconds. The first unit is still
// searched for when size is 1, so 9 seconds give "9s". All zeros, or a size of 0, give "0s".
// Spanish has two parts, so the whole format is taken from English.
INSTANTIATE_TEST_SUITE_P(
    Table, LocalizedTime,
    ::testing::Values(
        TimeCase{"SkipsZeroUnitsThenTakesTheLastEvenIfZero", SupportedLanguage::English, 3, 1, 0, 5, 0,
                 "1d 5m 0s"},
        TimeCase{"LastPassTakesTheNextUnit", SupportedLanguage::English, 2, 0, 2, 0, 7, "2h 0m"},
        TimeCase{"AllZeros", SupportedLanguage::English, 3, 0, 0, 0, 0, "0s"},
        TimeCase{"SizeOne", SupportedLanguage::English, 1, 1, 2, 3, 4, "1d"},
        TimeCase{"SizeOneSecondsOnly", SupportedLanguage::English, 1, 0, 0, 0, 9, "9s"},
        TimeCase{"SizeZero", SupportedLanguage::English, 0, 1, 2, 3, 4, "0s"},
        TimeCase{"AllFour", SupportedLanguage::English, 4, 1, 2, 3, 4, "1d 2h 3m 4s"},
        TimeCase{"SecondsLeaveNothingAfter", SupportedLanguage::English, 3, 0, 0, 0, 7, "7s"},
        TimeCase{"LargerThanTheUnits", SupportedLanguage::English, 6, 0, 0, 5, 1, "5m 1s"},
        TimeCase{"German", SupportedLanguage::German, 2, 1, 3, 0, 0, "1 T. 3 Std."},
        TimeCase{"CyrillicSkipsTheZeroBetween", SupportedLanguage::Russian, 3, 0, 4, 0, 30, "4 ч 30 с"},
        TimeCase{"TooFewPartsTakeEnglish", SupportedLanguage::Spanish, 2, 0, 1, 2, 0, "1h 2m"},
        TimeCase{"TooFewPartsAllZeros", SupportedLanguage::Spanish, 2, 0, 0, 0, 0, "0s"}),
    [](const auto& info) { return std::string(info.param.name); });

// German has no time format and the English one has two parts instead of four, so both steps of
// the fallback fail and the key itself comes back, as it does for a missing text.
TEST_F(LocalizationTest, WithoutAUsableTimeFormatAnywhereTheKeyIsShown) {
    WriteTable(
        R"({"English": {"time_format": "{0}d;{0}h", "hello": "Hello"}, "German": {"hello": "Hallo"}})");
    Launch();
    ASSERT_EQ(Load(), std::nullopt);
    storage_->storedCurrentLanguage.SetValue(SupportedLanguage::German);
    EXPECT_EQ(LocalizationExtensions::GetLocalizedTime(2, 1, 2, 3, 4), "time_format");
}

TEST_F(LocalizationTest, TimeFormatsFollowTheLanguageAndANewTable) {
    LaunchLoaded(SupportedLanguage::English);
    EXPECT_EQ(LocalizationExtensions::GetLocalizedTime(2, 0, 1, 2, 0), "1h 2m");
    storage_->storedCurrentLanguage.SetValue(SupportedLanguage::German);
    EXPECT_EQ(LocalizationExtensions::GetLocalizedTime(2, 0, 1, 2, 0), "1 Std. 2 Min.");

    // The next launch brings another table: the kept formats are not reused.
    localization_ = nullptr;
    storage_ = nullptr;
    // The old world has to be gone before Launch makes the next one. The data folder is kept, so
    // the language is set again below and the result depends on the new format alone. "1 hours"
    // shows that the number is put in as it is, with no plural forms.
    world_.reset();
    WriteTable(R"({"English": {"time_format": "{0} days;{0} hours;{0} minutes;{0} seconds"}})");
    Launch();
    ASSERT_EQ(Load(), std::nullopt);
    storage_->storedCurrentLanguage.SetValue(SupportedLanguage::English);
    EXPECT_EQ(LocalizationExtensions::GetLocalizedTime(2, 0, 1, 2, 0), "1 hours 2 minutes");
}

}  // namespace
}  // namespace trelvik
