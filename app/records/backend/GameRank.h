#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/records/backend/BackendEnums.h"
#include "app/records/backend/RecordJson.h"

namespace trelvik {

// Rank and coin speed of one game or offer wall (status answer, "game_ranks").
// A lower rank earns faster.
struct GameRank {
    std::string bundle_id;
    std::int32_t rank = 0;
    GameRankState state = GameRankState::Hyper;
    AppType app_type = AppType::Game;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("bundle_id", self.bundle_id);
        v("rank", self.rank);
        v("state", self.state);
        v("app_type", self.app_type);
    }

    bool operator==(const GameRank&) const = default;
};

void to_json(nlohmann::json& j, const GameRank& record);
void from_json(const nlohmann::json& j, GameRank& record);

}  // namespace trelvik
