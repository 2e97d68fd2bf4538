/*
 * Pins down how remote config values are read as types, and how the simulated kit moves values
 * from served to fetched to active. A value set on the kit reaches GetValue only after a fetch has
 * copied it and an activation has put that copy in force, each completing in a World frame.
 * Outcomes can be queued for one operation or set as the standing answer, with delays in game
 * time. Further tests cover loading served values from JSON and files, and swapping the kit that
 * the process uses. Those need no World.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "kits/KitRegistry.h"
#include "kits/remoteconfig/RemoteConfigKitAccess.h"
#include "kits/remoteconfig/SimulatedRemoteConfigKit.h"

namespace kits {
namespace {

// ---- typed readings of a value

struct BooleanCase {
    const char* text;
    std::optional<bool> expected;  // none: the reading throws
};

class RemoteConfigBooleanReading : public ::testing::TestWithParam<BooleanCase> {};

// Builds the value directly from its text, without a kit. A case with no expected result must
// throw RemoteConfigValueError instead of falling back to false.
TEST_P(RemoteConfigBooleanReading, ReadsTheKnownSpellingsAndRejectsTheRest) {
    RemoteConfigValue value(GetParam().text, RemoteConfigValueSource::Remote);
    if (GetParam().expected) {
        EXPECT_EQ(value.BooleanValue(), *GetParam().expected);
    } else {
        EXPECT_THROW(value.BooleanValue(), RemoteConfigValueError);
    }
}

// Letter case does not matter in "TRUE" and "No", but blanks are not trimmed: " true" throws.
// Numbers other than 0 and 1 are no booleans, so "2" throws as well.
INSTANTIATE_TEST_SUITE_P(Texts, RemoteConfigBooleanReading,
                         ::testing::Values(BooleanCase{"true", true}, BooleanCase{"TRUE", true},
                                           BooleanCase{"1", true}, BooleanCase{"yes", true},
                                           BooleanCase{"on", true}, BooleanCase{"false", false},
                                           BooleanCase{"0", false}, BooleanCase{"No", false},
                                           BooleanCase{"", false}, BooleanCase{"maybe", std::nullopt},
                                           BooleanCase{" true", std::nullopt}, BooleanCase{"2", std::nullopt}));

struct LongCase {
    const char* text;
    // As with the booleans, none means that the reading throws.
    std::optional<std::int64_t> expected;
};

class RemoteConfigLongReading : public ::testing::TestWithParam<LongCase> {};

TEST_P(RemoteConfigLongReading, ReadsWholeDecimalIntegersWithin64Bits) {
    RemoteConfigValue value(GetParam().text, RemoteConfigValueSource::Remote);
    if (GetParam().expected) {
        EXPECT_EQ(value.LongValue(), *GetParam().expected);
    } else {
        EXPECT_THROW(value.LongValue(), RemoteConfigValueError);
    }
}

// The limit is tested at its edge: 9223372036854775807 is the largest 64-bit value and reads, one
// more throws instead of wrapping or being clamped. The whole text has to be the number, so "5.0",
// " 5" and "5 " are rejected, while a leading plus is accepted.
INSTANTIATE_TEST_SUITE_P(Texts, RemoteConfigLongReading,
                         ::testing::Values(LongCase{"5", 5}, LongCase{"-12", -12}, LongCase{"+7", 7},
                                           LongCase{"9223372036854775807", INT64_MAX},
                                           LongCase{"9223372036854775808", std::nullopt},
                                           LongCase{"5.0", std::nullopt}, LongCase{"x", std::nullopt},
                                           LongCase{"", std::nullopt}, LongCase{"-", std::nullopt},
                                           LongCase{" 5", std::nullopt}, LongCase{"5 ", std::nullopt}));

TEST(RemoteConfigDoubleReading, ReadsFiniteDecimalNumbersOnly) {
    EXPECT_DOUBLE_EQ(RemoteConfigValue("2.5", RemoteConfigValueSource::Remote).DoubleValue(), 2.5);
    EXPECT_DOUBLE_EQ(RemoteConfigValue("-1e3", RemoteConfigValueSource::Remote).DoubleValue(), -1000);
    // strtod would take "nan", "inf", "0x10" and the leading blank of " 1", and would stop quietly
    // at the x of "1.5x". The reading has to refuse them all.
    for (const char* bad : {"", "abc", "1.5x", "nan", "inf", "0x10", " 1"})
        EXPECT_THROW(RemoteConfigValue(bad, RemoteConfigValueSource::Remote).DoubleValue(), RemoteConfigValueError)
            << bad;
}

// ---- fetch and activation

class SimulatedRemoteConfigKitTest : public ::testing::Test {
protected:
    // Declared before the kit, so it exists when the kit is made and is destroyed after it. With a
    // world present, completions wait for a frame; the test without a world further down shows the
    // other case.
    engine::World world;
    std::shared_ptr<SimulatedRemoteConfigKit> kit = std::make_shared<SimulatedRemoteConfigKit>();

    // Starts a fetch and returns where its result lands.
    std::shared_ptr<std::optional<RemoteConfigTaskResult>> Fetch() {
        // Shared with the callback, which holds its own copy of the pointer. A test may therefore
        // ignore the returned pointer, as many do, and a late completion still writes to live
        // memory. An empty optional means that the operation has not completed.
        auto result = std::make_shared<std::optional<RemoteConfigTaskResult>>();
        kit->FetchAsync(0, [result](const RemoteConfigTaskResult& r) { *result = r; });
        return result;
    }
    std::shared_ptr<std::optional<RemoteConfigTaskResult>> Activate() {
        // The same shared slot as in Fetch, here for the activation's result.
        auto result = std::make_shared<std::optional<RemoteConfigTaskResult>>();
        kit->ActivateAsync([result](const RemoteConfigTaskResult& r) { *result = r; });
        return result;
    }
};

TEST_F(SimulatedRemoteConfigKitTest, ValuesBecomeReadableOnlyOnceFetchedAndActivated) {
    kit->SetServedValue("a", "1");
    EXPECT_EQ(kit->Info().lastFetchStatus, LastFetchStatus::Pending);

    auto fetched = Fetch();
    EXPECT_FALSE(fetched->has_value()) << "completions never run inside the call";
    world.RunFrame();
    ASSERT_TRUE(fetched->has_value());
    EXPECT_TRUE((*fetched)->succeeded);
    EXPECT_EQ(kit->Info().lastFetchStatus, LastFetchStatus::Success);
    // The value has arrived but is not in force: until an activation, GetValue answers as if the
    // key were unknown, with the source Static.
    EXPECT_EQ(kit->GetValue("a").Source(), RemoteConfigValueSource::Static) << "fetched but not active";

    kit->SetServedValue("a", "2");  // changed after the fetch: not part of it
    auto activated = Activate();
    world.RunFrame();
    ASSERT_TRUE(activated->has_value());
    EXPECT_TRUE((*activated)->succeeded);
    // The fetch copied "1" before the served value became "2", and activation puts the fetched
    // copy in force, not what is served at that time.
    EXPECT_EQ(kit->GetValue("a").StringValue(), "1");
    EXPECT_EQ(kit->GetValue("a").Source(), RemoteConfigValueSource::Remote);
    EXPECT_EQ(kit->GetValue("missing").StringValue(), "");
    EXPECT_EQ(kit->GetValue("missing").Source(), RemoteConfigValueSource::Static);
    // Every GetValue call is logged, repeats and unknown keys included: "a" was read once before
    // the activation and twice after it, "missing" twice.
    EXPECT_EQ(kit->KeysRead(), (std::vector<std::string>{"a", "a", "a", "missing", "missing"}));
}

TEST_F(SimulatedRemoteConfigKitTest, AFailedFetchReportsItsReasonAndKeepsTheActiveValues) {
    kit->SetServedValue("a", "1");
    Fetch();
    world.RunFrame();
    Activate();
    world.RunFrame();

    // Differs from the active "1", so a failed fetch that stored its values anyway would show up
    // after the activation below.
    kit->SetServedValue("a", "2");
    // A queued outcome is used by one fetch and goes before the standing one.
    kit->QueueFetchOutcome(SimulatedRemoteConfigOutcome::Fail(FetchFailureReason::Throttled));
    auto failed = Fetch();
    world.RunFrame();
    ASSERT_TRUE(failed->has_value());
    EXPECT_FALSE((*failed)->succeeded);
    EXPECT_EQ(kit->Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(kit->Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    Activate();
    world.RunFrame();
    EXPECT_EQ(kit->GetValue("a").StringValue(), "1") << "activation after a failed fetch changes nothing";

    // The queue is used up: the standing outcome (success) applies again.
    Fetch();
    world.RunFrame();
    EXPECT_EQ(kit->Info().lastFetchStatus, LastFetchStatus::Success);
    // The failed fetch counts as a request too: one success, one failure, one success.
    EXPECT_EQ(kit->FetchRequests().size(), 3u);
    EXPECT_EQ(kit->ActivateRequests(), 2);
}

TEST_F(SimulatedRemoteConfigKitTest, DelaysRunInGameTimeAndHangingOperationsNeverComplete) {
    kit->SetFetchOutcome(SimulatedRemoteConfigOutcome::Succeed(2.0));
    auto fetched = Fetch();
    // 1.9 and then 0.2 seconds enclose the 2.0 second delay without depending on the frame in
    // which it ends.
    world.RunFor(1.9);
    EXPECT_FALSE(fetched->has_value());
    EXPECT_EQ(kit->PendingOperations(), 1);
    world.RunFor(0.2);
    EXPECT_TRUE(fetched->has_value());

    kit->QueueActivateOutcome(SimulatedRemoteConfigOutcome::Hang());
    auto activated = Activate();
    // Ten minutes of game time without a completion; the operation stays counted as pending.
    world.RunFor(600);
    EXPECT_FALSE(activated->has_value());
    EXPECT_EQ(kit->PendingOperations(), 1);

    // Sets the standing outcome, since the queued hang was already taken by the first activation.
    // The new activation completes in the next frame although the hanging one is still pending, so
    // one does not block the other.
    kit->SetActivateOutcome(SimulatedRemoteConfigOutcome::Fail());
    auto failed = Activate();
    world.RunFrame();
    ASSERT_TRUE(failed->has_value());
    EXPECT_FALSE((*failed)->succeeded);
}

TEST_F(SimulatedRemoteConfigKitTest, ListsActiveKeysByPrefixInOrder) {
    kit->SetServedValues({{"server_data_b", "2"}, {"server_data", "s"}, {"server_data_a", "1"}, {"other", "o"}});
    Fetch();
    world.RunFrame();
    Activate();
    world.RunFrame();
    // The prefix includes the final underscore, so "server_data" itself does not match. The keys
    // come back sorted, although b was served before a.
    EXPECT_EQ(kit->GetKeysByPrefix("server_data_"), (std::vector<std::string>{"server_data_a", "server_data_b"}));
    EXPECT_EQ(kit->GetKeysByPrefix("zzz"), std::vector<std::string>{});
    EXPECT_EQ(kit->GetKeysByPrefix("").size(), 4u);
    // Lists each prefix asked for, in call order, including "zzz", which matched nothing.
    EXPECT_EQ(kit->PrefixesListed(), (std::vector<std::string>{"server_data_", "zzz", ""}));
}

TEST(SimulatedRemoteConfigKitWithoutWorld, CompletesAtOnce) {
    SimulatedRemoteConfigKit kit;
    bool done = false;
    kit.FetchAsync(0, [&](const RemoteConfigTaskResult& r) { done = r.succeeded; });
    // With no world there are no frames to wait for, so the callback runs before FetchAsync
    // returns.
    EXPECT_TRUE(done);
}

// ---- served values from JSON

TEST(SimulatedRemoteConfigKitJson, StringsAreTextsOtherValuesTheirJsonAndNullIsNoValue) {
    SimulatedRemoteConfigKit kit;
    kit.SetServedValuesFromJson(nlohmann::json::parse(
        R"({"s": "plain \"text\"", "b": true, "n": 5, "o": {"x": [1, 2]}, "gone": null})"));
    // A string is served as its bare text, without JSON quotes or escapes. Other values become
    // compact JSON, so {"x": [1, 2]} loses its blanks, and a null leaves its key out altogether.
    EXPECT_EQ(kit.ServedValues(), (std::map<std::string, std::string>{
                                      {"s", "plain \"text\""}, {"b", "true"}, {"n", "5"}, {"o", R"({"x":[1,2]})"}}));
    // The top level has to be an object, because its members become the keys.
    EXPECT_THROW(kit.SetServedValuesFromJson(nlohmann::json::array()), std::invalid_argument);
}

TEST(SimulatedRemoteConfigKitJson, AFileThatDoesNotReadIsNamedInTheError) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("trelvik-rckit-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    SimulatedRemoteConfigKit kit;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the kit reads it. The files below are written in the same way.
    std::ofstream(dir / "good.json") << R"({"a": "1", "b": [2]})";
    kit.LoadServedValuesFromFile(dir / "good.json");
    EXPECT_EQ(kit.ServedValues(), (std::map<std::string, std::string>{{"a", "1"}, {"b", "[2]"}}));

    std::ofstream(dir / "bad.json") << "{not json";
    std::ofstream(dir / "list.json") << "[1]";
    // Three different failures: text that is not JSON, valid JSON that is not an object, and a
    // file that does not exist.
    for (const char* name : {"bad.json", "list.json", "missing.json"}) {
        // A plain try block instead of EXPECT_THROW, because the message is examined as well: it
        // has to contain the file's name. An exception of another type is not caught here and
        // fails the test.
        try {
            kit.LoadServedValuesFromFile(dir / name);
            ADD_FAILURE() << name << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(kit.ServedValues().size(), 2u) << "a rejected file leaves the served values";
    fs::remove_all(dir);
}

TEST(SimulatedRemoteConfigKitJson, AFileLaidOverReplacesItsKeysRemovesItsNullsAndKeepsTheRest) {
    namespace fs = std::filesystem;
    // Has its own prefix, since both file tests can run in one process and would then share the
    // process id.
    const fs::path dir = fs::temp_directory_path() / ("trelvik-rckit-lay-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    SimulatedRemoteConfigKit kit;
    kit.SetServedValues({{"kept", "1"}, {"changed", "old"}, {"dropped", "x"}});
    std::ofstream(dir / "over.json") << R"({"changed": {"n": 2}, "dropped": null, "added": "new"})";
    kit.LayServedValuesFromFile(dir / "over.json");
    // Worked through key by key: "kept" is not in the file and stays, "changed" takes the file's
    // object as JSON text, "dropped" is removed by its null, and "added" is new.
    EXPECT_EQ(kit.ServedValues(), (std::map<std::string, std::string>{
                                      {"kept", "1"}, {"changed", R"({"n":2})"}, {"added", "new"}}));

    std::ofstream(dir / "list.json") << "[1]";
    for (const char* name : {"list.json", "missing.json"})
        EXPECT_THROW(kit.LayServedValuesFromFile(dir / name), std::runtime_error) << name;
    EXPECT_EQ(kit.ServedValues().size(), 3u) << "a rejected file changes nothing";
    fs::remove_all(dir);
}

// ---- the process's service

TEST(RemoteConfigAccess, InstalledKitIsUsedUntilRemovedOrReset) {
    // Starts from an empty registry, so a kit installed by an earlier test cannot be mistaken for
    // the default one.
    Registry::Reset();
    auto first = RemoteConfig();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(RemoteConfig(), first) << "the default kit lives on between calls";

    // The test holds this pointer to the end, so the object stays alive and a newly made default
    // kit cannot get the same address and upset the comparisons.
    auto mine = std::make_shared<SimulatedRemoteConfigKit>();
    InstallRemoteConfig(mine);
    EXPECT_EQ(RemoteConfig(), mine);
    InstallRemoteConfig(nullptr);
    EXPECT_NE(RemoteConfig(), mine);

    // Installed again so that Reset has a kit to remove; the nullptr above had already taken it
    // out.
    InstallRemoteConfig(mine);
    Registry::Reset();
    EXPECT_NE(RemoteConfig(), mine);
}

}  // namespace
}  // namespace kits
