#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace trelvik {

// Text to 32-bit integer, kept by a stored item, as {"dict":{"key":1}}.
struct DictionaryStringInt {
    std::map<std::string, std::int32_t> dict;

    bool operator==(const DictionaryStringInt&) const = default;
};

void to_json(nlohmann::json& j, const DictionaryStringInt& value);
// A missing or null "dict" (or a null document) reads as empty. A value that is
// not a 32-bit integer raises nlohmann::json::exception.
void from_json(const nlohmann::json& j, DictionaryStringInt& value);

}  // namespace trelvik
