/*
 * Turns each balance answer into the safe's state and timers, and keeps the user's last view in
 * stored items. SetData replaces the record, derives everything from it and raises OnDataChanged;
 * queries then read that record. Initialize may come before or after the first SetData: both run
 * the enabled check, and until the stored items exist the stored-value queries return their
 * "nothing" results. Claims and opens go out through Server, whose completions hold a reference
 * that is checked before the system is touched. A failed open leads to a data refresh.
 */
#include "app/earning/MoneySafeSystem.h"

#include <algorithm>

#include "app/backend/Server.h"
#include "app/backend/UserIdentificationSystem.h"
#include "app/cashout/CashoutController.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/lifecycle/ActionExtensions.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/LoadOrDefault.h"
#include "app/core/storage/StoredItems.h"
#include "app/core/utils/TimeUtility.h"
#include "app/earning/moneysafe/StoredMoneySafeData.h"
#include "app/records/backend/BalanceData.h"

namespace trelvik {

// The five stored items; they exist from Initialize on.
struct MoneySafeSystem::StoredItems {
    StoredBool enabled{kStoredMoneySafeEnabledId};
    StoredBool unlocked{kStoredMoneySafeUnlockedId};
    StoredLastDisplayedMoneySafeGroup lastDisplayedGroup{kStoredLastDisplayedGroupId};
    StoredMoneySafeData data{kStoredMoneySafeDataId};
    StoredInt currentKeys{kStoredCurrentKeysId};

    void Load() {
        storage::LoadOrDefault(enabled, false);
        storage::LoadOrDefault(unlocked, false);
        lastDisplayedGroup.ResetInMemory(-1);  // what a stored text that is not a number leaves
        storage::LoadOrDefault(lastDisplayedGroup, -1);
        storage::LoadOrDefault(data, std::optional<MoneySafeGroupData>{});
        storage::LoadOrDefault(currentKeys, 0);
    }
};

namespace {

// The group of the record, or none.
const MoneySafeGroupData* GroupOf(const std::optional<MoneySafeData>& data) {
    // Points into the given record, so the result must not be kept across a SetData, which
    // replaces it.
    return data && data->task_group ? &*data->task_group : nullptr;
}

std::string UserId() {
    auto* ids = UserIdentificationSystem::Instance();
    return ids ? ids->TrelvikUserIdText() : std::string();
}

}  // namespace

// Constructor and destructor are defined here because unique_ptr needs the complete StoredItems
// type to delete it, and the header only declares that type.
MoneySafeSystem::MoneySafeSystem() = default;
MoneySafeSystem::~MoneySafeSystem() = default;

engine::Event<MoneySafeSystem*>& MoneySafeSystem::OnInstanceRegistered() {
    static engine::Event<MoneySafeSystem*> event;
    return event;
}

void MoneySafeSystem::Awake() {
    Singleton<MoneySafeSystem>::Awake();
    // A duplicate instance must not announce itself, or listeners would bind to the wrong system.
    if (!IsPrimaryInstance()) return;
    OnInstanceRegistered().Raise(this);
}

// ---- lifecycle and input -------------------------------------------------------------

void MoneySafeSystem::Initialize() {
    auto* config = TR_RemoteConfigSystem::Instance();
    // Leaves the system uninitialised, so a later call can still succeed.
    if (!config || !config->IsInitialized()) return;
    // A repeated call keeps the existing items and only loads them again.
    if (!_stored) _stored = std::make_unique<StoredItems>();
    _stored->Load();
    _initialized = true;
    // Catches up on data that arrived before the stored items existed, as SetData could not record
    // the one-time events then.
    CheckEnabled();
    ActionExtensions::Fire(OnDataChanged);
}

// Sets the enabled flag from the presence of a record, then logs the two one-time events. The
// stored flags are what keep an event from being logged again after a restart.
void MoneySafeSystem::CheckEnabled() {
    _enabled = _data.has_value();
    // Before Initialize nothing can be remembered, so the one-time events wait for it.
    if (!_data || !_stored) return;
    auto* analytics = TR_AnalyticsSystem::Instance();
    if (!_stored->enabled.Value()) {
        _stored->enabled.SetValue(true);
        if (analytics) analytics->LogEvent("safe_feature_enabled");
    }
    // An unlock time that cannot be read counts as passed here (and as not
    // passed for the state).
    bool available = true;
    TimePoint unlocksAt;
    if (_data->unlocks_at && TimeUtility::TryParseUtcTimestamp(*_data->unlocks_at, unlocksAt))
        available = unlocksAt <= Server::SynchedTimeUtcNow();
    if (!_stored->unlocked.Value() && available) {
        _stored->unlocked.SetValue(true);
        if (analytics) analytics->LogEvent("safe_feature_unlocked");
    }
}

void MoneySafeSystem::SetData(const BalanceData& answer) {
    _data = answer.money_safe;
    // The answer settles every claim sent before it.
    _claiming.clear();
    // Runs before the state is derived and before the event is raised, so listeners already see
    // the new enabled flag.
    CheckEnabled();
    if (!_data) {
        _state = MoneySafeState::Inactive;
        ActionExtensions::Fire(OnDataChanged);
        return;
    }
    const TimePoint now = Server::SynchedTimeUtcNow();
    bool available = false;
    TimePoint unlocksAt;
    if (!_data->unlocks_at) {
        // No unlock time means open to use now. Placing the timer an hour back makes
        // GetNextSafeTimer clearly negative instead of hovering around zero.
        _safeResetTimer = now - std::chrono::hours(1);
        available = true;
    } else if (TimeUtility::TryParseUtcTimestamp(*_data->unlocks_at, unlocksAt)) {
        _safeResetTimer = unlocksAt;
        available = unlocksAt <= now;
    } else {
        // An unreadable time leaves `available` false, so the state becomes OnCooldown with a
        // timer that has just run out.
        _safeResetTimer = now;
    }
    auto* cashout = CashoutController::Instance();
    // Without a known next cashout the mission timer starts at zero and turns negative as time
    // passes.
    _missionResetTimer = cashout && cashout->NextCashoutTimestamp() ? *cashout->NextCashoutTimestamp() : now;

    // The rows keep their order whatever the safe's state.
    if (_data->task_group)
        for (auto& mission : _data->task_group->tasks) mission.Order = mission.position;
    // Keys matter only once the safe is available. With 5 keys needed, 3 held gives Locked and 5
    // gives Unlocked; before the unlock time even 5 gives OnCooldown.
    if (available)
        _state = _data->current_keys < _data->keys_to_open ? MoneySafeState::Locked : MoneySafeState::Unlocked;
    else
        _state = MoneySafeState::OnCooldown;
    ActionExtensions::Fire(OnDataChanged);
}

// ---- queries -------------------------------------------------------------------------

MoneySafeGroupData MoneySafeSystem::GetCurrentGroup() const {
    const MoneySafeGroupData* group = GroupOf(_data);
    return group ? *group : MoneySafeGroupData{};
}

int MoneySafeSystem::GetNumberOfClaimableTasks() const {
    const MoneySafeGroupData* group = GroupOf(_data);
    if (!group) return 0;
    return static_cast<int>(std::count_if(group->tasks.begin(), group->tasks.end(),
                                          [](const MoneySafeMissionData& m) { return m.IsClaimable(); }));
}

bool MoneySafeSystem::RedDotEnabled() const {
    const MoneySafeGroupData* group = GroupOf(_data);
    // Compares ids, so the dot returns when the backend sends another group and goes out after
    // MarkGroupAsDisplayed.
    return _enabled && group && !group->tasks.empty() && LastDisplayedGroup() != group->id;
}

MoneySafeSystem::Duration MoneySafeSystem::GetNextSafeTimer() const {
    return _safeResetTimer - Server::SynchedTimeUtcNow();
}

MoneySafeSystem::Duration MoneySafeSystem::GetMissionResetTimer() const {
    return _missionResetTimer - Server::SynchedTimeUtcNow();
}

std::int64_t MoneySafeSystem::GetMoneySafeUnlockTimestamp() const {
    // Without a record the timer may still hold the previous safe's time, so it is not used.
    return DateTimeExtensions::ToTimestamp(_data ? _safeResetTimer : Server::SynchedTimeUtcNow());
}

std::int32_t MoneySafeSystem::LastDisplayedGroup() const {
    return _stored ? _stored->lastDisplayedGroup.Value() : -1;
}

std::optional<MoneySafeGroupData> MoneySafeSystem::ViewedCopy() const {
    return _stored ? _stored->data.Value() : std::nullopt;
}

bool MoneySafeSystem::TryGetOldMainProgress(std::int32_t& oldKeys) const {
    oldKeys = 0;
    if (!_stored) return false;
    const std::int32_t stored = _stored->currentKeys.Value();
    const auto& copy = _stored->data.Value();
    const MoneySafeGroupData* group = GroupOf(_data);
    // Stored keys are comparable only within one group. If the viewed copy is of group 7 and the
    // record now holds group 8, there is no old progress to play back from.
    if (stored < 0 || !copy || !group || copy->id != group->id) return false;
    oldKeys = stored;
    return true;
}

bool MoneySafeSystem::TryGetOldMissionData(std::int32_t missionId,
                                           std::optional<MoneySafeMissionData>& mission) const {
    mission.reset();
    if (!_stored) return false;
    const auto& copy = _stored->data.Value();
    const MoneySafeGroupData* group = GroupOf(_data);
    if (!copy || !group || copy->id != group->id) return false;
    auto it = std::find_if(copy->tasks.begin(), copy->tasks.end(),
                           [missionId](const MoneySafeMissionData& m) { return m.id == missionId; });
    if (it == copy->tasks.end()) return false;
    mission = it->ShallowCopy();
    return true;
}

std::string MoneySafeSystem::GetImageUrl(const MoneySafeMissionData& mission) {
    auto* config = TR_RemoteConfigSystem::Instance();
    if (config && config->gaming_apps_data.value) {
        // Either of the game's two bundle ids may match, and the first listed match wins.
        for (const auto& game : config->gaming_apps_data.value->gameApps)
            if (game.bundle_id == mission.bundle_id || game.bundle_id_ios == mission.bundle_id)
                return game.link_explore_more_image;
    }
    // Also reached when the configuration or its game list is absent.
    UILogger::Log([id = mission.bundle_id] { return "Game app not found for bundle_id: " + id; });
    return {};
}

// ---- commands ------------------------------------------------------------------------

void MoneySafeSystem::ClaimKeys(std::int32_t missionId, ClaimCallback onComplete) {
    // A mission shown as being claimed sends nothing more until the next answer.
    if (IsClaiming(missionId)) return;
    auto* server = Server::Instance();
    if (!server) {
        if (onComplete) onComplete(false);
        return;
    }
    // Marked before sending, so that a failure reported during the call itself still finds the id
    // to erase.
    _claiming.insert(missionId);
    server->ClaimMoneySafeKey(UserId(), missionId,
                              [self = engine::RefTo(this), missionId, onComplete = std::move(onComplete)](bool ok) {
                                  // Only a failure frees the mission for another try. After a
                                  // success the mark stays until SetData clears it, which stops a
                                  // second claim while the old record still shows the mission. The
                                  // caller's completion runs even if this system is gone.
                                  if (auto* safe = self.Get(); safe && !ok) safe->_claiming.erase(missionId);
                                  if (onComplete) onComplete(ok);
                              });
}

void MoneySafeSystem::OpenSafe(OpenCallback onComplete) {
    auto* server = Server::Instance();
    if (!server) {
        if (onComplete) onComplete(std::nullopt);
        return;
    }
    server->OpenMoneySafe(
        UserId(), [self = engine::RefTo(this), onComplete = std::move(onComplete)](
                      std::optional<MoneySafeOpenResponse> answer) {
            // Worked out before the answer is moved into the completion. Success needs both an
            // answer and an empty error text.
            const bool opened = answer && answer->error.empty();
            if (auto* safe = self.Get(); safe && !opened) safe->RequestRefreshWhenPossible();
            if (onComplete) onComplete(std::move(answer));
        });
}

void MoneySafeSystem::RequestRefreshWhenPossible() {
    // One waiting routine serves all requests made meanwhile.
    if (_refreshWaiting) return;
    _refreshWaiting = true;
    StartRoutine(RefreshWhenPossible());
}

engine::Routine MoneySafeSystem::RefreshWhenPossible() {
    auto canUpdate = [] {
        auto* server = Server::Instance();
        // A missing server ends the wait too; otherwise the routine would wait on with nothing to
        // ask.
        return !server || server->CanUpdateData();
    };
    co_await engine::WaitUntil(canUpdate);
    // Cleared before the update starts, so a request made from then on gets its own routine.
    _refreshWaiting = false;
    // Looked up again, as the wait may have ended because there is no server.
    if (auto* server = Server::Instance()) server->TryUpdateData();
}

void MoneySafeSystem::StoreViewedData() {
    const MoneySafeGroupData* group = GroupOf(_data);
    if (!_stored || !group) return;
    // Group and keys are stored together because TryGetOldMainProgress trusts the keys only when
    // the copy's group id matches.
    _stored->data.SetValue(group->ShallowCopy());
    _stored->currentKeys.SetValue(_data->current_keys);
}

void MoneySafeSystem::MarkGroupAsDisplayed() {
    const MoneySafeGroupData* group = GroupOf(_data);
    if (!_stored || !group) return;
    _stored->lastDisplayedGroup.SetValue(group->id);
    // Raised after the new id is stored, so a listener that asks RedDotEnabled gets the updated
    // answer.
    ActionExtensions::Fire(OnDisplayedGroupChanged);
}

void MoneySafeSystem::LogEvent(const std::string& eventName, const MoneySafeMissionData* mission) {
    if (!mission || !_data) return;
    auto* analytics = TR_AnalyticsSystem::Instance();
    if (!analytics) return;
    TR_AnalyticsSystem::StringDictionary parameters{
        {"safe_id", std::to_string(_data->id)},
        {"task_group_guid", std::to_string(GetCurrentGroup().id)},
        {"task_guid", std::to_string(mission->id)},
        {"game_id", mission->bundle_id},
        {"action_id", mission->milestone},
        {"task_position", std::to_string(mission->position)},
        {"target", std::to_string(mission->target)},
        {"task_mode", mission->task_mode},
        {"progress", std::to_string(mission->progress)},
        {"reward", std::to_string(mission->keys)},
    };
    analytics->LogEvent(eventName, parameters);
}

void MoneySafeSystem::NotifyChange() { ActionExtensions::Fire(OnDataChanged); }

}  // namespace trelvik
