#pragma once

#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

namespace trelvik {

// Bounds and switch of one home-screen placement.
struct ScreenSortingValue {
    float min_sorting_score = 0.0f;
    float max_sorting_score = 0.0f;
    bool enabled = false;

    bool operator==(const ScreenSortingValue&) const = default;
};

// "home_screen_sorting": one entry per home-screen placement; an absent entry stays
// absent (the section then takes its fallbacks and is not sorted).
struct HomeScreenSortingList {
    std::optional<ScreenSortingValue> tasks_and_safe_section;
    std::optional<ScreenSortingValue> referral_placement;
    std::optional<ScreenSortingValue> offerwall_placement;
    std::optional<ScreenSortingValue> ads_placement;
    std::optional<ScreenSortingValue> played_games_placement;
    std::optional<ScreenSortingValue> trending_games_placement;
    std::optional<ScreenSortingValue> explore_more_placement;
    std::optional<ScreenSortingValue> hyper_games_placement;

    // Picks one section's placement out of the list.
    using PlacementSelector = std::function<std::optional<ScreenSortingValue>(const HomeScreenSortingList&)>;

    // A section's placement: none unless the remote configuration is ready, holds a
    // sorting list and the section has a selector; otherwise the selector's pick.
    static std::optional<ScreenSortingValue> SelectPlacement(bool remoteConfigReady,
                                                             const HomeScreenSortingList* list,
                                                             const PlacementSelector& selector);

    bool operator==(const HomeScreenSortingList&) const = default;
};

void from_json(const nlohmann::json& j, ScreenSortingValue& record);
void to_json(nlohmann::json& j, const ScreenSortingValue& record);
void from_json(const nlohmann::json& j, HomeScreenSortingList& record);
void to_json(nlohmann::json& j, const HomeScreenSortingList& record);

}  // namespace trelvik
