#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace trelvik {

// 32-bit integer to text, kept by a stored item. The keys travel as JSON member
// names in decimal: {"dict":{"-1":"a@b.c","3":"x"}}.
struct DictionaryIntString {
    std::map<std::int32_t, std::string> dict;

    bool operator==(const DictionaryIntString&) const = default;
};

void to_json(nlohmann::json& j, const DictionaryIntString& value);
// A missing or null "dict" (or a null document) reads as empty; a null value
// reads as the empty text. A member name that is not a 32-bit decimal integer
// raises StoredValueFormatError; other shapes raise nlohmann::json::exception.
void from_json(const nlohmann::json& j, DictionaryIntString& value);

}  // namespace trelvik
