#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

// The texts of one banner in one language.
struct BannerTexts {
    std::string home_title;
    std::string home_body;
    std::string info_title;
    std::string info_subtitle;
    std::string info_body;
    std::string info_button;

    bool operator==(const BannerTexts&) const = default;
};

// One event banner (also the form of the status answer's "banners").
struct BannerItem {
    std::string id;
    bool show_timer = false;
    bool show_title_background = false;
    bool show_subtitle_background = false;
    bool show_timer_background = true;
    // Colours in HTML hex notation.
    std::string timer_background_color_hex;
    std::string title_background_color_hex;
    std::string subtitle_background_color_hex;
    std::int64_t start_timestamp = 0;  // Unix seconds, UTC
    std::int64_t end_timestamp = 0;    // Unix seconds, UTC
    std::string image;                 // image address
    LanguageMap<BannerTexts> texts;    // keyed by language name

    // The banner's end is at or before `nowUnixSeconds` (the server time).
    bool IsExpired(std::int64_t nowUnixSeconds) const { return end_timestamp <= nowUnixSeconds; }

    bool operator==(const BannerItem&) const = default;
};

void from_json(const nlohmann::json& j, BannerTexts& record);
void to_json(nlohmann::json& j, const BannerTexts& record);
void from_json(const nlohmann::json& j, BannerItem& record);
void to_json(nlohmann::json& j, const BannerItem& record);

}  // namespace trelvik
