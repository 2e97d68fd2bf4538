#include "app/records/remoteconfig/NewsData.h"

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

void from_json(const nlohmann::json& j, NewsData::EntryData& record) {
    RecordJson::RequireObject(j, "NewsData::EntryData");
    NewsData::EntryData r;
    RecordJson::Member(j, "image_link", r.image_link);
    RecordJson::Member(j, "game_key", r.game_key);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const NewsData::EntryData& r) {
    j = nlohmann::json{
        {"image_link", r.image_link},
        {"game_key", r.game_key},
    };
}

void from_json(const nlohmann::json& j, NewsData& record) {
    RecordJson::RequireObject(j, "NewsData");
    NewsData r;
    RecordJson::Member(j, "entries_to_show_count", r.entries_to_show_count);
    RecordJson::Member(j, "entries", r.entries);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const NewsData& r) {
    j = nlohmann::json{
        {"entries_to_show_count", r.entries_to_show_count},
        {"entries", r.entries},
    };
}

}  // namespace trelvik
