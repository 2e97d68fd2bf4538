#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "app/backend/records/RecordJson.h"

namespace trelvik {

// The texts of one banner in one language.
struct BannerTexts {
    std::string home_title;
    std::string home_body;
    std::string info_title;
    std::string info_subtitle;
    std::string info_body;
    std::string info_button;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("home_title", self.home_title);
        v("home_body", self.home_body);
        v("info_title", self.info_title);
        v("info_subtitle", self.info_subtitle);
        v("info_body", self.info_body);
        v("info_button", self.info_button);
    }

    bool operator==(const BannerTexts&) const = default;
};

// A time-limited event banner (remote configuration and the status answer's "banners").
struct BannerItem {
    std::string id;
    bool show_timer = false;
    bool show_title_background = false;
    bool show_subtitle_background = false;
    bool show_timer_background = true;
    std::string timer_background_color_hex;
    std::string title_background_color_hex;
    std::string subtitle_background_color_hex;
    std::int64_t start_timestamp = 0;  // Unix seconds, UTC
    std::int64_t end_timestamp = 0;    // Unix seconds, UTC
    std::string image;                 // address of the banner image
    // Keyed by the language's name as the string table writes it ("English", ...).
    std::map<std::string, BannerTexts> texts;

    // The end time is at or before the given (server) time.
    bool IsExpired(std::int64_t nowUnixSeconds) const { return end_timestamp <= nowUnixSeconds; }

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("id", self.id);
        v("show_timer", self.show_timer);
        v("show_title_background", self.show_title_background);
        v("show_subtitle_background", self.show_subtitle_background);
        v("show_timer_background", self.show_timer_background);
        v("timer_background_color_hex", self.timer_background_color_hex);
        v("title_background_color_hex", self.title_background_color_hex);
        v("subtitle_background_color_hex", self.subtitle_background_color_hex);
        v("start_timestamp", self.start_timestamp);
        v("end_timestamp", self.end_timestamp);
        v("image", self.image);
        v("texts", self.texts);
    }

    bool operator==(const BannerItem&) const = default;
};

void to_json(nlohmann::json& j, const BannerTexts& record);
void from_json(const nlohmann::json& j, BannerTexts& record);
void to_json(nlohmann::json& j, const BannerItem& record);
void from_json(const nlohmann::json& j, BannerItem& record);

}  // namespace trelvik
