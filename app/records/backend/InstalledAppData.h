#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/records/backend/RecordJson.h"

namespace trelvik {

// One installed package of the maker's games: its package name and version code.
struct InstalledAppData {
    std::string bundle_id;
    std::int32_t version = 0;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("bundle_id", self.bundle_id);
        v("version", self.version);
    }

    bool operator==(const InstalledAppData&) const = default;
};

void to_json(nlohmann::json& j, const InstalledAppData& record);
void from_json(const nlohmann::json& j, InstalledAppData& record);

}  // namespace trelvik
