#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

// One entry of "help_texts" (a JSON array of them).
struct HelpItem {
    int id = 0;
    LanguageMap<std::string> title;  // keyed by language name
    LanguageMap<std::string> info;   // keyed by language name

    bool operator==(const HelpItem&) const = default;
};

void from_json(const nlohmann::json& j, HelpItem& record);
void to_json(nlohmann::json& j, const HelpItem& record);

}  // namespace trelvik
