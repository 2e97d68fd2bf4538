#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace trelvik {

// A list of texts kept by a stored item, as {"list":["a","b"]}.
struct ListString {
    std::vector<std::string> list;

    bool operator==(const ListString&) const = default;
};

void to_json(nlohmann::json& j, const ListString& value);
// A missing or null "list" (or a null document) reads as an empty list; a null
// element reads as the empty text. Other shapes raise nlohmann::json::exception.
void from_json(const nlohmann::json& j, ListString& value);

}  // namespace trelvik
