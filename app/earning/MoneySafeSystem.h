#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/lifecycle/Singleton.h"
#include "app/records/backend/MoneySafeData.h"
#include "app/records/backend/MoneySafeOpenResponse.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace trelvik {

struct BalanceData;
class UIStateBase;

// The safe as the last balance answer leaves it. Locked: available, fewer
// keys than needed; Unlocked: enough keys to open it.
enum class MoneySafeState { Inactive = 0, OnCooldown = 1, Locked = 2, Unlocked = 3 };

// The money safe: the user collects keys by finishing missions (play a game
// up to a milestone count) and opens the safe for money once enough keys are
// in. The backend decides everything; every balance answer carries the safe
// ("money_safe", none: the feature is off), from which this system derives
// the state and the two timers. It remembers what the user last saw (the
// viewed copy of the mission group and the keys, so that progress can be
// played back from there, and the last group shown, for the red dot), sends
// the key claims and the open, and logs the feature's analytics.
class MoneySafeSystem : public Singleton<MoneySafeSystem> {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Duration = std::chrono::system_clock::duration;
    using ClaimCallback = std::function<void(bool)>;
    using OpenCallback = std::function<void(std::optional<MoneySafeOpenResponse>)>;

    static constexpr const char* kStoredMoneySafeEnabledId = "_storedMoneySafeEnabled";
    static constexpr const char* kStoredMoneySafeUnlockedId = "_storedMoneySafeUnlocked";
    static constexpr const char* kStoredLastDisplayedGroupId = "_storedLastDisplayedGroup";
    static constexpr const char* kStoredMoneySafeDataId = "_storedMoneySafeData";
    static constexpr const char* kStoredCurrentKeysId = "_storedCurrentKeys";
    // The sprite of a key in rich texts.
    static constexpr const char* MONEY_SAFE_CURRENCY_ICON = "money_safe_diamond";

    MoneySafeSystem();
    ~MoneySafeSystem() override;

    // Raised by each new live system once it is created (a reload of the
    // scenes brings a new one), so that what follows the system can bind to it.
    static engine::Event<MoneySafeSystem*>& OnInstanceRegistered();

    // ---- designer data
    // The UI state of the money-safe screen.
    UIStateBase* UIState = nullptr;

    // ---- lifecycle and input
    // Does nothing while the remote configuration is not initialised;
    // otherwise creates and loads the stored items (an unreadable value takes
    // its default and is reported), runs the enabled check and raises
    // OnDataChanged.
    void Initialize();
    bool Initialized() const { return _initialized; }
    // Takes the balance answer's "money_safe" (none: the feature is off) and
    // derives the state and the timers from it.
    virtual void SetData(const BalanceData& answer);

    // ---- queries
    bool Enabled() const { return _enabled; }
    const std::optional<MoneySafeData>& Data() const { return _data; }
    MoneySafeState GetState() const { return _state; }
    // The keys held and the keys that open the safe; -1 each without a record.
    std::int32_t GetCurrentMainProgress() const { return _data ? _data->current_keys : -1; }
    std::int32_t GetMainTarget() const { return _data ? _data->keys_to_open : -1; }
    // The record's mission group, or an empty one (id 0, no missions).
    MoneySafeGroupData GetCurrentGroup() const;
    std::vector<MoneySafeMissionData> GetMissions() const { return GetCurrentGroup().tasks; }
    int GetNumberOfClaimableTasks() const;
    bool HasPendingClaimed() const { return _enabled && GetNumberOfClaimableTasks() > 0; }
    // A group with missions that the mission list has not shown yet.
    bool RedDotEnabled() const;
    // The safe reset timer and the mission reset timer minus the server
    // time; either may be negative.
    Duration GetNextSafeTimer() const;
    Duration GetMissionResetTimer() const;
    TimePoint SafeResetTimer() const { return _safeResetTimer; }
    TimePoint MissionResetTimer() const { return _missionResetTimer; }
    // The safe reset timer in Unix seconds; the server time without a record.
    std::int64_t GetMoneySafeUnlockTimestamp() const;
    // The keys of the viewed copy, when that copy is of the current group.
    bool TryGetOldMainProgress(std::int32_t& oldKeys) const;
    // The viewed copy's mission of that id, when that copy is of the current group.
    bool TryGetOldMissionData(std::int32_t missionId, std::optional<MoneySafeMissionData>& mission) const;
    // The id of the group the mission list last showed (-1: none, or before Initialize).
    std::int32_t LastDisplayedGroup() const;
    // The viewed copy (none: nothing stored, or before Initialize).
    std::optional<MoneySafeGroupData> ViewedCopy() const;
    // A claim of the mission's keys was sent and succeeded, or is on its way;
    // the next balance answer settles it.
    bool IsClaiming(std::int32_t missionId) const { return _claiming.count(missionId) > 0; }

    // The explore-more image of the mission's game in "gaming_apps_data"; the
    // empty string (and one log line) when the game is not listed.
    static std::string GetImageUrl(const MoneySafeMissionData& mission);

    // ---- commands
    // Claims the mission's keys for the user. A claim of a mission already
    // being claimed, or sent while another claim is on its way, sends nothing
    // and its completion is never called. The completion gets true for an
    // answer of 2xx.
    void ClaimKeys(std::int32_t missionId, ClaimCallback onComplete);
    // Opens the safe for the user; the completion gets the answer (none for
    // an empty one or none at all). An open sent while another is on its way
    // sends nothing and its completion is never called. After an answer with
    // an error, or none, the data are refreshed once a refresh can start: the
    // backend may have opened the safe all the same.
    void OpenSafe(OpenCallback onComplete);
    // Requests one data refresh as soon as one can start (Server::CanUpdateData);
    // a request while one waits adds nothing. It runs on this long-lived
    // system, so a screen closed meanwhile does not lose it.
    void RequestRefreshWhenPossible();
    // Stores the current group and keys as the viewed copy.
    void StoreViewedData();
    // Stores the current group as the one the list has shown.
    void MarkGroupAsDisplayed();
    // The safe's analytics event for the mission; nothing without a mission
    // or without a record.
    void LogEvent(const std::string& eventName, const MoneySafeMissionData* mission);
    void NotifyChange();

    engine::Event<> OnDataChanged;
    engine::Event<> OnDisplayedGroupChanged;

protected:
    void Awake() override;

private:
    struct StoredItems;

    void CheckEnabled();
    engine::Routine RefreshWhenPossible();

    std::unique_ptr<StoredItems> _stored;  // created by Initialize
    std::optional<MoneySafeData> _data;
    MoneySafeState _state = MoneySafeState::Locked;
    bool _enabled = true;
    bool _initialized = false;
    bool _refreshWaiting = false;
    TimePoint _safeResetTimer{};
    TimePoint _missionResetTimer{};
    std::set<std::int32_t> _claiming;
};

}  // namespace trelvik
