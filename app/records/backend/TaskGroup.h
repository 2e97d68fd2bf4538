#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/records/backend/RecordJson.h"

namespace trelvik {

// One task of a task group: an action to repeat `target` times for `coins`.
struct TaskData {
    std::string id;         // the task's identity; tasks are compared by id alone
    std::string milestone;  // the action counted, e.g. "ad_special_offer_watched"
    std::string bundle_id;
    std::int32_t target = 0;
    std::int32_t progress = 0;
    std::int32_t coins = 0;
    std::string unlocks_at;  // UTC time stamp; empty: unlocked
    std::int32_t position = 0;
    std::string task_mode;
    float rev_share = 0.1f;

    // Locked while an unlock time is given.
    bool IsLocked() const { return !unlocks_at.empty(); }
    // Done exactly when the progress equals the target (a progress above it does not count).
    bool IsClaimed() const { return progress == target; }
    TaskData ShallowCopy() const { return *this; }

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("id", self.id);
        v("milestone", self.milestone);
        v("bundle_id", self.bundle_id);
        v("target", self.target);
        v("progress", self.progress);
        v("coins", self.coins);
        v("unlocks_at", self.unlocks_at);
        v("position", self.position);
        v("task_mode", self.task_mode);
        v("rev_share", self.rev_share);
    }

    bool operator==(const TaskData&) const = default;
};

// The user's current task group (balance answer, "task_group").
struct TaskGroup {
    std::int32_t coins = 0;  // group bonus, paid once every unlocked task is done
    std::string id;          // a new id means a new group
    std::vector<TaskData> tasks;

    TaskGroup ShallowCopy() const { return *this; }

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("coins", self.coins);
        v("id", self.id);
        v("tasks", self.tasks);
    }

    bool operator==(const TaskGroup&) const = default;
};

void to_json(nlohmann::json& j, const TaskData& record);
void from_json(const nlohmann::json& j, TaskData& record);
void to_json(nlohmann::json& j, const TaskGroup& record);
void from_json(const nlohmann::json& j, TaskGroup& record);

}  // namespace trelvik
