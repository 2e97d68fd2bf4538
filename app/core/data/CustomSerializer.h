#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

// Turns a value into text and back. The base gives the empty text and the
// type's default value.
template <typename T>
class CustomSerializer {
public:
    virtual ~CustomSerializer() = default;

    virtual std::string Serialize(const T& /*value*/) const { return std::string(); }
    virtual T Deserialize(const std::string& /*text*/) const { return T{}; }
};

// Plain text passes through unchanged, the empty text included.
class CustomSerializerString : public CustomSerializer<std::string> {
public:
    std::string Serialize(const std::string& value) const override { return value; }
    std::string Deserialize(const std::string& text) const override { return text; }
};

// Compact JSON (no indentation) through the type's to_json/from_json. An empty
// text or JSON null reads as the type's default value; malformed JSON or a
// document of the wrong shape raises nlohmann::json::exception, a text nested
// past the readers' limit RecordParseError.
template <typename T>
class CustomSerializerJsonText : public CustomSerializer<T> {
public:
    std::string Serialize(const T& value) const override { return nlohmann::json(value).dump(); }

    T Deserialize(const std::string& text) const override {
        if (text.find_first_not_of(" \t\r\n") == std::string::npos) return T{};
        const nlohmann::json parsed = RecordJson::Parse(text);
        if (parsed.is_null()) return T{};
        return parsed.template get<T>();
    }
};

}  // namespace trelvik
