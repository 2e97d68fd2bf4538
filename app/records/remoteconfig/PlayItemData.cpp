/*
 * Reads and writes the JSON members that all tile kinds share, so that each kind's own JSON
 * functions only handle what they add.
 */
#include "app/records/remoteconfig/PlayItemData.h"

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

// Fills item in place: an absent or null member keeps the value item already has, and a throw
// leaves the earlier members set. Callers should therefore pass a fresh local, as
// OfferwallItemData does.
void PlayItemData::ReadPlayItemMembers(const nlohmann::json& j, PlayItemData& item) {
    RecordJson::Member(j, "app_name", item.app_name);
    RecordJson::Member(j, "app_description", item.app_description);
    RecordJson::Member(j, "link_keep_playing_image", item.link_keep_playing_image);
    RecordJson::Member(j, "link_trending_image", item.link_trending_image);
    RecordJson::Member(j, "link_explore_more_image", item.link_explore_more_image);
    RecordJson::Member(j, "link_notification_image", item.link_notification_image);
    RecordJson::Member(j, "link_hyper_image", item.link_hyper_image);
    RecordJson::Member(j, "link_wide_format_image", item.link_wide_format_image);
    RecordJson::Member(j, "order", item.order);
    RecordJson::Member(j, "unlock_after_days", item.unlock_after_days);
}

// Sets members on j without clearing it, so anything else already in the object stays.
void PlayItemData::WritePlayItemMembers(nlohmann::json& j, const PlayItemData& item) {
    j["app_name"] = item.app_name;
    j["app_description"] = item.app_description;
    j["link_keep_playing_image"] = item.link_keep_playing_image;
    j["link_trending_image"] = item.link_trending_image;
    j["link_explore_more_image"] = item.link_explore_more_image;
    j["link_notification_image"] = item.link_notification_image;
    j["link_hyper_image"] = item.link_hyper_image;
    j["link_wide_format_image"] = item.link_wide_format_image;
    j["order"] = item.order;
    j["unlock_after_days"] = item.unlock_after_days;
}

}  // namespace trelvik
