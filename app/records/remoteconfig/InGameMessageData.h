#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

// "ingame_message": a message shown at start-up; every text is keyed by language name.
struct InGameMessageData {
    bool active = false;
    bool show_at_every_launch = false;
    bool show_on_cashout_screen = false;
    int id = 0;
    LanguageMap<std::string> title;
    LanguageMap<std::string> message;
    LanguageMap<std::string> url;
    LanguageMap<std::string> primary_button_text;
    LanguageMap<std::string> secondary_button_text;

    bool operator==(const InGameMessageData&) const = default;
};

void from_json(const nlohmann::json& j, InGameMessageData& record);
void to_json(nlohmann::json& j, const InGameMessageData& record);

}  // namespace trelvik
