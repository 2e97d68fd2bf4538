// The money safe as the balance answers leave it: its state and timers, the
// one-time events, claimable missions and the red dot, the viewed copy, the
// conditions (also across a new system), the analytics and the mission image.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/logging/LogUtils.h"
#include "app/core/storage/StorageBackend.h"
#include "app/core/utils/TimeStamp.h"
#include "app/core/utils/TimeUtility.h"
#include "app/earning/MoneySafeSystem.h"
#include "app/earning/moneysafe/MoneySafeConditions.h"
#include "app/records/backend/BalanceData.h"
#include "app/records/backend/RecordJson.h"
#include "app/records/remoteconfig/GameAppsData.h"
#include "tests/app/backend/ServerTestSupport.h"

namespace trelvik::testing {
namespace {

using namespace std::chrono_literals;

// Order stays unset here, so that the test on ordering can see the system fill it from the
// position. Each mission is worth one key, and the position is the last digit of the id.
MoneySafeMissionData Mission(std::int32_t id, std::int32_t progress, std::int32_t target, bool claimed = false) {
    MoneySafeMissionData mission;
    mission.id = id;
    mission.position = id % 10;
    mission.progress = progress;
    mission.target = target;
    mission.keys = 1;
    mission.milestone = "level_complete";
    mission.claimed = claimed;
    return mission;
}

// Without an unlock time the safe is available at once; without a group it has no missions. The id
// 4 is the safe's own and differs from the group ids, so the two cannot be mixed up in an expected
// value.
MoneySafeData Safe(std::int32_t keys, std::int32_t needed, std::optional<std::string> unlocksAt = std::nullopt,
                   std::optional<MoneySafeGroupData> group = std::nullopt) {
    MoneySafeData safe;
    safe.id = 4;
    safe.current_keys = keys;
    safe.keys_to_open = needed;
    safe.unlocks_at = std::move(unlocksAt);
    safe.task_group = std::move(group);
    return safe;
}

MoneySafeGroupData Group(std::int32_t id, std::vector<MoneySafeMissionData> missions) {
    MoneySafeGroupData group;
    group.id = id;
    group.tasks = std::move(missions);
    return group;
}

class MoneySafeSystemTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        // Only creates the system. Initialize is left to Ready, so a test can also look at the
        // time before it.
        Build([this](engine::World& w) { safe = &w.CreateObject("MoneySafeSystem")->AddComponent<MoneySafeSystem>(); });
        // The event is static and the handler captures the fixture, so the subscription must not
        // outlive it.
        events = TR_AnalyticsSystem::OnEventLogged().SubscribeScoped(
            [this](const std::string& name, const TR_AnalyticsSystem::Parameters& parameters) {
                std::vector<std::pair<std::string, std::string>> texts;
                // The values are turned into text at once, because the parameters are only lent to
                // the handler.
                for (const auto& p : parameters) texts.emplace_back(p.parameterName(), p.ValueText());
                // Events of other systems are left out; the tests compare whole lists and would
                // otherwise depend on them.
                if (name.rfind("safe_", 0) == 0) logged.emplace_back(name, std::move(texts));
            });
    }
    void TearDown() override {
        // Ends the subscription before the base class takes the world down. The member logged is
        // declared after events and is destroyed first, so a later event would find no list to
        // write to.
        events.Reset();
        ServerTest::TearDown();
    }

    // The safe cannot finish its Initialize until the configuration has loaded, so the wait stands
    // between the two calls.
    void Ready() {
        config->Initialize();
        ASSERT_TRUE(RunUntil([&] { return config->IsInitialized(); }, 5));
        safe->Initialize();
        ASSERT_TRUE(safe->Initialized());
    }

    // A balance answer with the safe (none: the feature off) and, optionally,
    // a next-cashout moment.
    void Answer(const std::optional<MoneySafeData>& record, const std::string& nextCashout = "") {
        BalanceData answer;
        answer.money_safe = record;
        answer.next_cashout_timestamp = nextCashout;
        // The cashout system takes the answer first, so it already holds this answer's next
        // cashout when the safe handles its own part.
        cashout->SetData(answer);
        safe->SetData(answer);
    }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& [name, parameters] : logged) names.push_back(name);
        return names;
    }

    // The round-trip form keeps the fraction of a second. A text in whole seconds would make the
    // exact comparisons with now fail.
    static std::string Stamp(std::chrono::system_clock::time_point time) { return TimeStamp::FormatRoundTrip(time); }

    MoneySafeSystem* safe = nullptr;
    engine::ScopedSubscription events;
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> logged;
};

TEST_F(MoneySafeSystemTest, EachAnswerGivesTheStateTheSafeTimerAndTheOneTimeEvents) {
    Ready();
    // Read once and compared exactly afterwards, which rests on a server clock that stands still
    // during the test.
    const auto now = Server::SynchedTimeUtcNow();
    struct Row {
        const char* name;
        std::optional<MoneySafeData> record;
        MoneySafeState state;
        bool enabled;
        std::chrono::system_clock::time_point timer;
        std::vector<std::string> events;
    };
    // The unlock time decides first. A future one gives OnCooldown even with 5 of 5 keys; a past
    // or absent one leaves the choice to the keys, Locked below the target and Unlocked at it.
    // Absent counts as an hour ago. A text that cannot be read gives now as the timer, with the
    // state OnCooldown and both events.
    const std::vector<Row> rows = {
        {"no safe", std::nullopt, MoneySafeState::Inactive, false, {}, {}},
        {"available, keys short", Safe(2, 5), MoneySafeState::Locked, true, now - 1h,
         {"safe_feature_enabled", "safe_feature_unlocked"}},
        {"available, keys at the target", Safe(5, 5), MoneySafeState::Unlocked, true, now - 1h,
         {"safe_feature_enabled", "safe_feature_unlocked"}},
        {"unlocks in an hour", Safe(5, 5, Stamp(now + 1h)), MoneySafeState::OnCooldown, true, now + 1h,
         {"safe_feature_enabled"}},
        {"unlocked a minute ago", Safe(1, 5, Stamp(now - 1min)), MoneySafeState::Locked, true, now - 1min,
         {"safe_feature_enabled", "safe_feature_unlocked"}},
        {"an unlock time that cannot be read", Safe(5, 5, "garbage"), MoneySafeState::OnCooldown, true, now,
         {"safe_feature_enabled", "safe_feature_unlocked"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row on a fresh store, so its one-time events show.
        Answer(std::nullopt);
        // These two flags are stored under encrypted names, unlike the viewed copy and the last
        // group, so the names must be encrypted for the delete. The previous row's safe is already
        // gone at this point; Initialize checks a safe it still holds and would store the flags
        // again before this row's answer.
        for (const char* id : {MoneySafeSystem::kStoredMoneySafeEnabledId, MoneySafeSystem::kStoredMoneySafeUnlockedId})
            world->Prefs().DeleteKey(storage::Encrypt(id));
        safe->Initialize();
        // Drops whatever the preparation logged, so that only this row's answer counts.
        logged.clear();
        Answer(row.record);
        EXPECT_EQ(safe->GetState(), row.state);
        EXPECT_EQ(safe->Enabled(), row.enabled);
        if (row.record) {
            EXPECT_EQ(safe->SafeResetTimer(), row.timer);
            EXPECT_EQ(safe->GetNextSafeTimer(), row.timer - now);
            EXPECT_EQ(safe->GetMoneySafeUnlockTimestamp(), DateTimeExtensions::ToTimestamp(row.timer));
        } else {
            // Without a safe there is no timer to convert, and the current time is given instead.
            EXPECT_EQ(safe->GetMoneySafeUnlockTimestamp(), DateTimeExtensions::ToTimestamp(now));
        }
        EXPECT_EQ(EventNames(), row.events);
        logged.clear();
        // The same answer again: the flags are stored by now, so neither event may repeat.
        Answer(row.record);
        EXPECT_TRUE(logged.empty()) << "a second answer logs nothing again";
    }
}

TEST_F(MoneySafeSystemTest, TheMissionTimerIsTheNextCashoutOrNow) {
    Ready();
    const auto now = Server::SynchedTimeUtcNow();
    Answer(Safe(0, 3), Stamp(now + 90min));
    EXPECT_EQ(safe->MissionResetTimer(), now + 90min);
    // The remaining time is measured from the frozen server time, so it is exactly 90 minutes.
    EXPECT_EQ(safe->GetMissionResetTimer(), 90min);
    Answer(Safe(0, 3));
    EXPECT_EQ(safe->MissionResetTimer(), now);
}

TEST_F(MoneySafeSystemTest, NothingIsStoredOrLoggedBeforeInitializeAndNothingBreaks) {
    // The answer arrives before the stored items exist. It is kept and the state follows from it,
    // 1 of 3 keys being Locked, while storing and logging have to wait.
    Answer(Safe(1, 3, std::nullopt, Group(7, {Mission(71, 1, 1)})));
    EXPECT_TRUE(safe->Enabled());
    EXPECT_EQ(safe->GetState(), MoneySafeState::Locked);
    safe->StoreViewedData();
    safe->MarkGroupAsDisplayed();
    // An odd start value proves that the failed call writes 0 itself.
    std::int32_t oldKeys = -5;
    std::optional<MoneySafeMissionData> old;
    EXPECT_FALSE(safe->TryGetOldMainProgress(oldKeys));
    EXPECT_EQ(oldKeys, 0);
    EXPECT_FALSE(safe->TryGetOldMissionData(71, old));
    EXPECT_TRUE(safe->RedDotEnabled()) << "no group shown yet";
    EXPECT_TRUE(logged.empty());

    // Too early, and without effect: the call has to be repeated once the configuration is there,
    // which Ready does.
    safe->Initialize();
    EXPECT_FALSE(safe->Initialized()) << "the remote configuration is not ready";
    Ready();
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"safe_feature_enabled", "safe_feature_unlocked"}))
        << "the safe held is checked once the items exist";
    // The StoreViewedData call made before Initialize was dropped and not caught up on.
    EXPECT_FALSE(safe->ViewedCopy());
}

TEST_F(MoneySafeSystemTest, ClaimableMissionsAndTheRedDot) {
    Ready();
    int displayed = 0;
    auto onDisplayed = safe->OnDisplayedGroupChanged.SubscribeScoped([&] { ++displayed; });
    // Mission 71 is done and unclaimed and counts; 72 is at 1 of 3, and 73 is already claimed, so
    // the number is 1.
    Answer(Safe(0, 3, std::nullopt, Group(7, {Mission(71, 3, 3), Mission(72, 1, 3), Mission(73, 3, 3, true)})));
    EXPECT_EQ(safe->GetNumberOfClaimableTasks(), 1);
    EXPECT_TRUE(safe->HasPendingClaimed());
    // -1 stands for no group shown yet. Group 7 differs from it, which lights the dot until the
    // group is marked.
    EXPECT_EQ(safe->LastDisplayedGroup(), -1);
    EXPECT_TRUE(safe->RedDotEnabled());
    safe->MarkGroupAsDisplayed();
    EXPECT_FALSE(safe->RedDotEnabled());
    EXPECT_EQ(displayed, 1);
    EXPECT_EQ(safe->LastDisplayedGroup(), 7);

    // Group 8 is new and was never marked, so only its lack of missions keeps the dot off.
    Answer(Safe(0, 3, std::nullopt, Group(8, {})));
    EXPECT_FALSE(safe->RedDotEnabled()) << "an empty group never shows the dot";
    EXPECT_EQ(safe->GetNumberOfClaimableTasks(), 0);
    Answer(std::nullopt);
    EXPECT_FALSE(safe->HasPendingClaimed());
    // With the safe gone the getters return neutral values instead of failing: an empty group, no
    // missions, and -1 for both keys and target.
    EXPECT_EQ(safe->GetCurrentGroup(), MoneySafeGroupData{});
    EXPECT_TRUE(safe->GetMissions().empty());
    EXPECT_EQ(safe->GetCurrentMainProgress(), -1);
    EXPECT_EQ(safe->GetMainTarget(), -1);
}

TEST_F(MoneySafeSystemTest, MissionsTakeTheirPositionAsOrderInEveryState) {
    Ready();
    const auto now = Server::SynchedTimeUtcNow();
    MoneySafeMissionData mission = Mission(71, 0, 3);
    // Moves the position away from the id's last digit, so 5 can only come from the position.
    mission.position = 5;
    // Runs once without an unlock time (Locked, 0 of 3 keys) and once with one an hour ahead
    // (OnCooldown).
    for (const auto& unlocksAt : {std::optional<std::string>(), std::optional<std::string>(Stamp(now + 1h))}) {
        Answer(Safe(0, 3, unlocksAt, Group(7, {mission})));
        EXPECT_EQ(safe->GetMissions().at(0).Order, 5);
    }
}

TEST_F(MoneySafeSystemTest, TheViewedCopyCountsForTheSameGroupOnlyAndIsNotChangedByLaterAnswers) {
    Ready();
    std::int32_t oldKeys = -1;
    std::optional<MoneySafeMissionData> old;
    Answer(Safe(2, 5, std::nullopt, Group(7, {Mission(71, 1, 3), Mission(72, 0, 3)})));
    EXPECT_FALSE(safe->TryGetOldMainProgress(oldKeys)) << "no viewed copy yet";
    // Keeps 2 keys and the progress of group 7 as they are now; the answers below must not reach
    // into this copy.
    safe->StoreViewedData();

    Answer(Safe(3, 5, std::nullopt, Group(7, {Mission(71, 3, 3), Mission(72, 2, 3)})));
    EXPECT_TRUE(safe->TryGetOldMainProgress(oldKeys));
    EXPECT_EQ(oldKeys, 2);
    ASSERT_TRUE(safe->TryGetOldMissionData(71, old));
    // The live mission is at 3, the copy still at 1. This difference is what a screen needs to
    // animate from the old value to the new one.
    EXPECT_EQ(old->progress, 1) << "the copy keeps what the user saw";
    // The variable still holds mission 71 from the lookup above, so the failed call has to empty
    // it.
    EXPECT_FALSE(safe->TryGetOldMissionData(79, old));
    EXPECT_FALSE(old);
    EXPECT_EQ(safe->ViewedCopy()->tasks.at(1).progress, 0);

    // A new group makes the whole copy useless, the keys as well as the missions: the key count
    // falls back to 0 although the copy held 2.
    Answer(Safe(3, 5, std::nullopt, Group(8, {Mission(71, 1, 3)})));
    EXPECT_FALSE(safe->TryGetOldMainProgress(oldKeys));
    EXPECT_EQ(oldKeys, 0);
    EXPECT_FALSE(safe->TryGetOldMissionData(71, old)) << "the same id in another group is not the same mission";
}

TEST_F(MoneySafeSystemTest, UnreadableStoredValuesTakeTheirDefaults) {
    // Written before Ready, because the stored values are read when the system initializes.
    world->Prefs().SetString(MoneySafeSystem::kStoredMoneySafeDataId, "{\"id\": \"seven\"");
    // A number with trailing characters is refused as a whole; it must not be read as 7.
    world->Prefs().SetString(MoneySafeSystem::kStoredLastDisplayedGroupId, "7x");
    Ready();
    EXPECT_FALSE(safe->ViewedCopy());
    EXPECT_EQ(safe->LastDisplayedGroup(), -1);
    // Exactly one report: the broken copy is reported, while the bad group id falls back to -1
    // silently.
    ASSERT_EQ(crash->Exceptions().size(), 1u) << "the unreadable copy is reported";
    EXPECT_NE(crash->Exceptions()[0].message.find(MoneySafeSystem::kStoredMoneySafeDataId), std::string::npos);

    // Valid values have to replace the broken ones, so a damaged store repairs itself at the next
    // write.
    Answer(Safe(0, 3, std::nullopt, Group(7, {Mission(71, 1, 3)})));
    safe->StoreViewedData();
    safe->MarkGroupAsDisplayed();
    EXPECT_EQ(world->Prefs().GetString(MoneySafeSystem::kStoredLastDisplayedGroupId), "7");
    const auto stored = nlohmann::json::parse(world->Prefs().GetString(MoneySafeSystem::kStoredMoneySafeDataId));
    // The id is the group's 7, not the safe's 4, so the stored text is the group and its tasks.
    EXPECT_EQ(stored["id"], 7);
    EXPECT_EQ(stored["tasks"][0]["progress"], 1);
}

TEST_F(MoneySafeSystemTest, TheConditionsFollowTheSafe) {
    Ready();
    Condition_MoneySafeEnabled enabled;
    Condition_MoneySafeState locked(MoneySafeState::Locked);
    Condition_CanOpenSafe canOpen;
    Condition_MoneySafePendingClaims pending;
    Condition_MoneySafeRedDotEnabled redDot;
    // The order fixes the meaning of the lists compared below: enabled, locked, can open, pending
    // claims, red dot.
    std::vector<BaseCondition*> all{&enabled, &locked, &canOpen, &pending, &redDot};
    int changes = 0;
    // Declared after the conditions and therefore destroyed before them, so each subscription ends
    // while its condition still exists.
    std::vector<engine::ScopedSubscription> heard;
    for (auto* condition : all) {
        // Binds the condition to the system's events; without it no change would be raised.
        condition->Init();
        heard.push_back(condition->OnChanged.SubscribeScoped([&] { ++changes; }));
    }
    const auto met = [&] {
        std::vector<bool> out;
        for (auto* condition : all) out.push_back(condition->IsMet());
        return out;
    };

    Answer(std::nullopt);
    EXPECT_EQ(met(), (std::vector<bool>{false, false, true, false, false})) << "-1 keys of -1 open the safe";
    // One answer raises each of the five conditions exactly once.
    EXPECT_EQ(changes, 5);
    Answer(Safe(1, 3, std::nullopt, Group(7, {Mission(71, 3, 3)})));
    // 1 of 3 keys is Locked and cannot open; mission 71 at 3 of 3 is claimable, and group 7 has
    // not been shown yet.
    EXPECT_EQ(met(), (std::vector<bool>{true, true, false, true, true}));
    changes = 0;
    safe->NotifyChange();
    EXPECT_EQ(changes, 5);
    changes = 0;
    safe->MarkGroupAsDisplayed();
    EXPECT_EQ(changes, 1) << "only the red dot hears the displayed group";
    EXPECT_FALSE(redDot.IsMet());

    // Unbinds the conditions from the system, so the later change reaches none of them.
    for (auto* condition : all) condition->Destroy();
    changes = 0;
    safe->NotifyChange();
    EXPECT_EQ(changes, 0);
}

TEST_F(MoneySafeSystemTest, TheConditionsBindToTheSystemThatReplacesTheirs) {
    Ready();
    Condition_MoneySafeState unlocked(MoneySafeState::Unlocked);
    Condition_MoneySafeRedDotEnabled redDot;
    unlocked.Init();
    redDot.Init();
    int changes = 0;
    auto a = unlocked.OnChanged.SubscribeScoped([&] { ++changes; });
    auto b = redDot.OnChanged.SubscribeScoped([&] { ++changes; });

    // A reload: the system goes, and its scene brings a new one.
    world->DestroyImmediate(&safe->Object());
    // The condition outlives its system and has to answer false instead of reading the destroyed
    // one.
    EXPECT_FALSE(unlocked.IsMet());
    // The member is replaced as well, because Answer works through it and would otherwise call the
    // destroyed system. Creating the system is enough to raise each condition once, even before
    // its Initialize.
    world->Build([&] { safe = &world->CreateObject("MoneySafeSystem")->AddComponent<MoneySafeSystem>(); });
    EXPECT_EQ(changes, 2) << "a new system is announced";
    safe->Initialize();
    changes = 0;
    Answer(Safe(3, 3, std::nullopt, Group(9, {Mission(91, 0, 1)})));
    // One change from each condition. More would mean that a condition is bound twice, none that
    // it still waits for the old system.
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(unlocked.IsMet());
    EXPECT_TRUE(redDot.IsMet());
    changes = 0;
    // Reaches the red dot alone, which shows that this second event was bound to the new system
    // too.
    safe->MarkGroupAsDisplayed();
    EXPECT_EQ(changes, 1);
    // The conditions are locals and the system lives on in the world, so they have to unbind
    // before they go out of scope.
    unlocked.Destroy();
    redDot.Destroy();
}

TEST_F(MoneySafeSystemTest, AMissionEventCarriesTheTenParametersAsText) {
    Ready();
    MoneySafeMissionData mission = Mission(42, 2, 10);
    mission.position = 3;
    mission.keys = 2;
    mission.bundle_id = "com.halvoric.tilequest";
    mission.task_mode = "daily";
    // An event needs the safe's and the group's ids, so it is dropped while there is no safe.
    safe->LogEvent("safe_feature_display", &mission);
    EXPECT_TRUE(logged.empty()) << "nothing without a safe";
    Answer(Safe(0, 3, std::nullopt, Group(7, {mission})));
    // The first answer with a safe logs the one-time events, which would otherwise stand before
    // the event tested.
    logged.clear();
    safe->LogEvent("safe_game_launch", nullptr);
    safe->LogEvent("safe_game_launch", &mission);
    ASSERT_EQ(logged.size(), 1u) << "nothing without a mission";
    EXPECT_EQ(logged[0].first, "safe_game_launch");
    // Names, order and text form are all compared. The ids 4 and 7 come from the safe and its
    // group, the reward from the mission's keys, and numbers arrive as plain text.
    EXPECT_EQ(logged[0].second, (std::vector<std::pair<std::string, std::string>>{
                                    {"safe_id", "4"},
                                    {"task_group_guid", "7"},
                                    {"task_guid", "42"},
                                    {"game_id", "com.halvoric.tilequest"},
                                    {"action_id", "level_complete"},
                                    {"task_position", "3"},
                                    {"target", "10"},
                                    {"task_mode", "daily"},
                                    {"progress", "2"},
                                    {"reward", "2"},
                                }));
}

TEST_F(MoneySafeSystemTest, AMissionImageIsItsGamesExploreMoreImage) {
    Ready();
    GameItemData game;
    game.bundle_id = "com.halvoric.tilequest";
    game.bundle_id_ios = "ios.tilequest";
    game.link_explore_more_image = "https://cdn.test/tile.png";
    // Puts the list of games straight into the loaded configuration, in place of whatever the test
    // server delivered.
    config->gaming_apps_data.value = GameAppsData{};
    config->gaming_apps_data.value->gameApps = {game};
    std::vector<std::string> lines;
    auto onLog = LogUtils::OnLog().SubscribeScoped([&](const LogData& log) { lines.push_back(log.GetMessage()); });
    MoneySafeMissionData mission = Mission(1, 0, 1);
    // Either of a game's two bundle ids finds it, so the same mission record works on both
    // platforms.
    for (const char* id : {"com.halvoric.tilequest", "ios.tilequest"}) {
        mission.bundle_id = id;
        EXPECT_EQ(MoneySafeSystem::GetImageUrl(mission), "https://cdn.test/tile.png") << id;
    }
    // Checked before the miss below, so the one expected line can only come from that lookup.
    EXPECT_TRUE(lines.empty());
    mission.bundle_id = "com.example.unlisted";
    // An unknown game gives no address and a single log line that names the id, and nothing is
    // thrown.
    EXPECT_EQ(MoneySafeSystem::GetImageUrl(mission), "");
    EXPECT_EQ(lines, std::vector<std::string>{"Game app not found for bundle_id: com.example.unlisted"});
}

}  // namespace
}  // namespace trelvik::testing
