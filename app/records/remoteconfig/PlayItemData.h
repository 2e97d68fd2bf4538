#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace trelvik {

// What every tile of a games or offer-wall list shows: a game or an offer wall.
class PlayItemData {
public:
    std::string app_name;         // fallback title
    std::string app_description;  // fallback description
    std::string link_keep_playing_image;
    std::string link_trending_image;
    std::string link_explore_more_image;
    std::string link_notification_image;
    std::string link_hyper_image;
    std::string link_wide_format_image;
    int order = 0;              // position in lists, ascending
    int unlock_after_days = 0;  // whole days after the first open before it is listed

    virtual ~PlayItemData() = default;

    // The bundle id of a game, the provider id of an offer wall.
    virtual const std::string& Id() const = 0;
    // The prefix of the item's localisation keys.
    virtual const std::string& LocalizationKeyPrefix() const = 0;

    // Compares the shared members only; the kinds compare themselves whole.
    bool operator==(const PlayItemData&) const = default;

protected:
    PlayItemData() = default;
    PlayItemData(const PlayItemData&) = default;
    PlayItemData(PlayItemData&&) = default;
    PlayItemData& operator=(const PlayItemData&) = default;
    PlayItemData& operator=(PlayItemData&&) = default;

    // The shared members, for the kinds' own JSON functions.
    static void ReadPlayItemMembers(const nlohmann::json& j, PlayItemData& item);
    static void WritePlayItemMembers(nlohmann::json& j, const PlayItemData& item);
};

}  // namespace trelvik
