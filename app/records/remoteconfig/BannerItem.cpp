#include "app/records/remoteconfig/BannerItem.h"

namespace trelvik {

void from_json(const nlohmann::json& j, BannerTexts& record) {
    RecordJson::RequireObject(j, "BannerTexts");
    BannerTexts r;
    RecordJson::Member(j, "home_title", r.home_title);
    RecordJson::Member(j, "home_body", r.home_body);
    RecordJson::Member(j, "info_title", r.info_title);
    RecordJson::Member(j, "info_subtitle", r.info_subtitle);
    RecordJson::Member(j, "info_body", r.info_body);
    RecordJson::Member(j, "info_button", r.info_button);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const BannerTexts& r) {
    j = nlohmann::json{
        {"home_title", r.home_title},
        {"home_body", r.home_body},
        {"info_title", r.info_title},
        {"info_subtitle", r.info_subtitle},
        {"info_body", r.info_body},
        {"info_button", r.info_button},
    };
}

void from_json(const nlohmann::json& j, BannerItem& record) {
    RecordJson::RequireObject(j, "BannerItem");
    BannerItem r;
    RecordJson::Member(j, "id", r.id);
    RecordJson::Member(j, "show_timer", r.show_timer);
    RecordJson::Member(j, "show_title_background", r.show_title_background);
    RecordJson::Member(j, "show_subtitle_background", r.show_subtitle_background);
    RecordJson::Member(j, "show_timer_background", r.show_timer_background);
    RecordJson::Member(j, "timer_background_color_hex", r.timer_background_color_hex);
    RecordJson::Member(j, "title_background_color_hex", r.title_background_color_hex);
    RecordJson::Member(j, "subtitle_background_color_hex", r.subtitle_background_color_hex);
    RecordJson::Member(j, "start_timestamp", r.start_timestamp);
    RecordJson::Member(j, "end_timestamp", r.end_timestamp);
    RecordJson::Member(j, "image", r.image);
    RecordJson::LanguageMember(j, "texts", r.texts);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const BannerItem& r) {
    j = nlohmann::json{
        {"id", r.id},
        {"show_timer", r.show_timer},
        {"show_title_background", r.show_title_background},
        {"show_subtitle_background", r.show_subtitle_background},
        {"show_timer_background", r.show_timer_background},
        {"timer_background_color_hex", r.timer_background_color_hex},
        {"title_background_color_hex", r.title_background_color_hex},
        {"subtitle_background_color_hex", r.subtitle_background_color_hex},
        {"start_timestamp", r.start_timestamp},
        {"end_timestamp", r.end_timestamp},
        {"image", r.image},
        {"texts", r.texts},
    };
}

}  // namespace trelvik
