#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace trelvik {

// Text to text, kept by a stored item, as {"dict":{"key":"value"}}.
struct DictionaryStringString {
    std::map<std::string, std::string> dict;

    bool operator==(const DictionaryStringString&) const = default;
};

void to_json(nlohmann::json& j, const DictionaryStringString& value);
// A missing or null "dict" (or a null document) reads as empty; a null value
// reads as the empty text. Other shapes raise nlohmann::json::exception.
void from_json(const nlohmann::json& j, DictionaryStringString& value);

}  // namespace trelvik
