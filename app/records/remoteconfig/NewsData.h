#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace trelvik {

// "news_data": the news entries about the maker's games.
struct NewsData {
    // One news entry: its image and the game whose texts it shows.
    struct EntryData {
        std::string image_link;
        std::string game_key;  // the game's localisation prefix

        bool operator==(const EntryData&) const = default;
    };

    int entries_to_show_count = 3;
    std::vector<EntryData> entries;

    bool operator==(const NewsData&) const = default;
};

void from_json(const nlohmann::json& j, NewsData::EntryData& record);
void to_json(nlohmann::json& j, const NewsData::EntryData& record);
void from_json(const nlohmann::json& j, NewsData& record);
void to_json(nlohmann::json& j, const NewsData& record);

}  // namespace trelvik
