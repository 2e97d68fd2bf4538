#include "app/records/remoteconfig/HomeScreenSortingList.h"

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

std::optional<ScreenSortingValue> HomeScreenSortingList::SelectPlacement(bool remoteConfigReady,
                                                                         const HomeScreenSortingList* list,
                                                                         const PlacementSelector& selector) {
    if (!remoteConfigReady || list == nullptr || !selector) return std::nullopt;
    return selector(*list);
}

void from_json(const nlohmann::json& j, ScreenSortingValue& record) {
    RecordJson::RequireObject(j, "ScreenSortingValue");
    ScreenSortingValue r;
    RecordJson::Member(j, "min_sorting_score", r.min_sorting_score);
    RecordJson::Member(j, "max_sorting_score", r.max_sorting_score);
    RecordJson::Member(j, "enabled", r.enabled);
    record = r;
}

void to_json(nlohmann::json& j, const ScreenSortingValue& r) {
    j = nlohmann::json{
        {"min_sorting_score", r.min_sorting_score},
        {"max_sorting_score", r.max_sorting_score},
        {"enabled", r.enabled},
    };
}

void from_json(const nlohmann::json& j, HomeScreenSortingList& record) {
    RecordJson::RequireObject(j, "HomeScreenSortingList");
    HomeScreenSortingList r;
    RecordJson::Member(j, "tasks_and_safe_section", r.tasks_and_safe_section);
    RecordJson::Member(j, "referral_placement", r.referral_placement);
    RecordJson::Member(j, "offerwall_placement", r.offerwall_placement);
    RecordJson::Member(j, "ads_placement", r.ads_placement);
    RecordJson::Member(j, "played_games_placement", r.played_games_placement);
    RecordJson::Member(j, "trending_games_placement", r.trending_games_placement);
    RecordJson::Member(j, "explore_more_placement", r.explore_more_placement);
    RecordJson::Member(j, "hyper_games_placement", r.hyper_games_placement);
    record = r;
}

void to_json(nlohmann::json& j, const HomeScreenSortingList& r) {
    j = nlohmann::json::object();
    RecordJson::WriteOptional(j, "tasks_and_safe_section", r.tasks_and_safe_section);
    RecordJson::WriteOptional(j, "referral_placement", r.referral_placement);
    RecordJson::WriteOptional(j, "offerwall_placement", r.offerwall_placement);
    RecordJson::WriteOptional(j, "ads_placement", r.ads_placement);
    RecordJson::WriteOptional(j, "played_games_placement", r.played_games_placement);
    RecordJson::WriteOptional(j, "trending_games_placement", r.trending_games_placement);
    RecordJson::WriteOptional(j, "explore_more_placement", r.explore_more_placement);
    RecordJson::WriteOptional(j, "hyper_games_placement", r.hyper_games_placement);
}

}  // namespace trelvik
