#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/records/backend/RecordJson.h"
#include "app/records/ui/UI_GenericListItemData.h"

namespace trelvik {

// One money-safe mission: play a game up to a milestone count to earn keys.
// A row of the mission list: the money safe copies `position` into `Order`
// (not sent, not stored).
struct MoneySafeMissionData : UI_GenericListItemData {
    std::int32_t id = 0;        // also the "task_id" of a key claim
    std::int32_t position = 0;  // display position
    std::int32_t target = 0;
    std::int32_t progress = 0;
    std::int32_t keys = 0;                  // keys the mission gives
    std::optional<std::int64_t> unlocks_at;  // travels with the record; not read by the client
    std::string bundle_id;
    std::string milestone;
    std::string task_mode;
    bool claimed = false;

    bool IsComplete() const { return progress >= target; }
    bool IsClaimable() const { return IsComplete() && !claimed; }
    MoneySafeMissionData ShallowCopy() const { return *this; }

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("id", self.id);
        v("position", self.position);
        v("target", self.target);
        v("progress", self.progress);
        v("keys", self.keys);
        v("unlocks_at", self.unlocks_at);
        v("bundle_id", self.bundle_id);
        v("milestone", self.milestone);
        v("task_mode", self.task_mode);
        v("claimed", self.claimed);
    }

    bool operator==(const MoneySafeMissionData&) const = default;
};

// The current group of missions of the safe.
struct MoneySafeGroupData {
    std::int32_t id = 0;
    std::vector<MoneySafeMissionData> tasks;

    MoneySafeGroupData ShallowCopy() const { return *this; }

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("id", self.id);
        v("tasks", self.tasks);
    }

    bool operator==(const MoneySafeGroupData&) const = default;
};

// The user's money safe (balance answer, "money_safe"; null when the feature is off).
struct MoneySafeData {
    std::int32_t id = 0;
    std::int32_t current_keys = 0;
    std::int32_t keys_to_open = 0;
    std::optional<std::string> unlocks_at;  // UTC time stamp; none: available now
    std::optional<MoneySafeGroupData> task_group;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("id", self.id);
        v("current_keys", self.current_keys);
        v("keys_to_open", self.keys_to_open);
        v("unlocks_at", self.unlocks_at);
        v("task_group", self.task_group);
    }

    bool operator==(const MoneySafeData&) const = default;
};

void to_json(nlohmann::json& j, const MoneySafeMissionData& record);
void from_json(const nlohmann::json& j, MoneySafeMissionData& record);
void to_json(nlohmann::json& j, const MoneySafeGroupData& record);
void from_json(const nlohmann::json& j, MoneySafeGroupData& record);
void to_json(nlohmann::json& j, const MoneySafeData& record);
void from_json(const nlohmann::json& j, MoneySafeData& record);

}  // namespace trelvik
