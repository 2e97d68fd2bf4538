#pragma once

// Reading and writing of the backend's JSON records.
//
// Every record lists its members once, in a `VisitFields(self, visitor)` template,
// and both directions go through that list, so a member's wire name is written
// in one place only. Reading is tolerant in the way the backend needs:
//   - a missing member, or one that is null, keeps the record's default;
//   - members the record does not know are ignored;
//   - a member of the wrong type (text where a number belongs, a fraction where a
//     whole number belongs, a number out of range) is a RecordParseError that names
//     the member's path, e.g. "payout_options[2].min_value". Callers turn it into
//     "no answer"; nothing crashes.
// Writing: every member is written, except optional members that hold nothing,
// which are left out. Money amounts (float) are written as their shortest decimal
// text, so 0.1f travels as 0.1.

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {


namespace record_json {

// "an object", "a string", "a number", ... for error texts.
std::string DescribeType(const nlohmann::json& value);

[[noreturn]] void ThrowWrongType(std::string_view expected, const nlohmann::json& found);

// ---- single values (missing and null are handled by the member readers) ----
void ReadValue(const nlohmann::json& j, bool& out);
void ReadValue(const nlohmann::json& j, std::int32_t& out);
void ReadValue(const nlohmann::json& j, std::int64_t& out);
void ReadValue(const nlohmann::json& j, float& out);
void ReadValue(const nlohmann::json& j, double& out);
void ReadValue(const nlohmann::json& j, std::string& out);

template <class E>
    requires std::is_enum_v<E>
void ReadValue(const nlohmann::json& j, E& out);
template <class T>
void ReadValue(const nlohmann::json& j, std::vector<T>& out);
template <class T>
void ReadValue(const nlohmann::json& j, std::optional<T>& out);
template <class T>
void ReadValue(const nlohmann::json& j, std::map<std::string, T>& out);
// Records: an object read by the record's own from_json.
template <class T>
    requires(std::is_class_v<T> && !std::is_same_v<T, std::string>)
void ReadValue(const nlohmann::json& j, T& out);

nlohmann::json WriteValue(bool v);
nlohmann::json WriteValue(std::int32_t v);
nlohmann::json WriteValue(std::int64_t v);
nlohmann::json WriteValue(float v);
nlohmann::json WriteValue(double v);
nlohmann::json WriteValue(const std::string& v);

template <class E>
    requires std::is_enum_v<E>
nlohmann::json WriteValue(E v);
template <class T>
nlohmann::json WriteValue(const std::vector<T>& v);
template <class T>
nlohmann::json WriteValue(const std::map<std::string, T>& v);
template <class T>
    requires(std::is_class_v<T> && !std::is_same_v<T, std::string>)
nlohmann::json WriteValue(const T& record);

// A float as the double whose shortest text equals the float's shortest text.
double FloatForJson(float v);

// ---- members ----

// Reads obj[key] into out; a missing or null member leaves out unchanged.
template <class T>
void ReadMember(const nlohmann::json& obj, std::string_view key, T& out) {
    auto it = obj.find(std::string(key));
    if (it == obj.end() || it->is_null()) {
        return;
    }
    try {
        ReadValue(*it, out);
    } catch (const RecordParseError& e) {
        throw e.WithPrefix(key);
    }
}

template <class T>
void WriteMember(nlohmann::json& obj, std::string_view key, const T& value) {
    obj[std::string(key)] = WriteValue(value);
}

template <class T>
void WriteMember(nlohmann::json& obj, std::string_view key, const std::optional<T>& value) {
    if (value.has_value()) {
        obj[std::string(key)] = WriteValue(*value);
    }
}

// Visitor that reads each listed member of a record.
class RecordReader {
public:
    // Throws RecordParseError when j is not an object.
    explicit RecordReader(const nlohmann::json& j);

    template <class T>
    void operator()(std::string_view key, T& field) {
        ReadMember(_j, key, field);
    }

    const nlohmann::json& Json() const { return _j; }

private:
    const nlohmann::json& _j;
};

// Visitor that writes each listed member of a record into an object.
class RecordWriter {
public:
    explicit RecordWriter(nlohmann::json& j);

    template <class T>
    void operator()(std::string_view key, const T& field) {
        WriteMember(_j, key, field);
    }

private:
    nlohmann::json& _j;
};

// Reads a whole record with its VisitFields list.
template <class T>
void ReadFields(const nlohmann::json& j, T& record) {
    RecordReader reader(j);
    T::VisitFields(record, reader);
}

template <class T>
void WriteFields(nlohmann::json& j, const T& record) {
    if (!j.is_object()) {
        j = nlohmann::json::object();
    }
    RecordWriter writer(j);
    T::VisitFields(record, writer);
}

// ---- template definitions ----

template <class E>
    requires std::is_enum_v<E>
void ReadValue(const nlohmann::json& j, E& out) {
    std::int32_t number = 0;
    ReadValue(j, number);
    out = static_cast<E>(number);
}

template <class T>
void ReadValue(const nlohmann::json& j, std::vector<T>& out) {
    if (!j.is_array()) {
        ThrowWrongType("an array", j);
    }
    std::vector<T> result;
    result.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        T element{};
        if (!j[i].is_null()) {
            try {
                ReadValue(j[i], element);
            } catch (const RecordParseError& e) {
                throw e.WithPrefix("[" + std::to_string(i) + "]");
            }
        }
        result.push_back(std::move(element));
    }
    out = std::move(result);
}

template <class T>
void ReadValue(const nlohmann::json& j, std::optional<T>& out) {
    T value{};
    ReadValue(j, value);
    out = std::move(value);
}

template <class T>
void ReadValue(const nlohmann::json& j, std::map<std::string, T>& out) {
    if (!j.is_object()) {
        ThrowWrongType("an object", j);
    }
    std::map<std::string, T> result;
    for (auto it = j.begin(); it != j.end(); ++it) {
        T element{};
        if (!it->is_null()) {
            try {
                ReadValue(*it, element);
            } catch (const RecordParseError& e) {
                throw e.WithPrefix(it.key());
            }
        }
        result.emplace(it.key(), std::move(element));
    }
    out = std::move(result);
}

template <class T>
    requires(std::is_class_v<T> && !std::is_same_v<T, std::string>)
void ReadValue(const nlohmann::json& j, T& out) {
    if (!j.is_object()) {
        ThrowWrongType("an object", j);
    }
    from_json(j, out);
}

template <class E>
    requires std::is_enum_v<E>
nlohmann::json WriteValue(E v) {
    return WriteValue(static_cast<std::int32_t>(v));
}

template <class T>
nlohmann::json WriteValue(const std::vector<T>& v) {
    nlohmann::json array = nlohmann::json::array();
    for (const auto& element : v) {
        array.push_back(WriteValue(element));
    }
    return array;
}

template <class T>
nlohmann::json WriteValue(const std::map<std::string, T>& v) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, element] : v) {
        object[key] = WriteValue(element);
    }
    return object;
}

template <class T>
    requires(std::is_class_v<T> && !std::is_same_v<T, std::string>)
nlohmann::json WriteValue(const T& record) {
    nlohmann::json j = nlohmann::json::object();
    to_json(j, record);
    return j;
}

}  // namespace record_json

// Defines a record's to_json/from_json through its VisitFields list (in a .cpp).
#define TRELVIK_DEFINE_RECORD_JSON(Type)                                                            \
    void to_json(nlohmann::json& j, const Type& record) { ::trelvik::record_json::WriteFields(j, record); } \
    void from_json(const nlohmann::json& j, Type& record) { ::trelvik::record_json::ReadFields(j, record); }

// Parses a whole answer text as a record. Text that is not JSON, is nested
// deeper than engine::JsonDepth::kLimit, or has a member of the wrong type,
// throws RecordParseError.
template <class T>
T ParseRecord(std::string_view text) {
    nlohmann::json j;
    try {
        j = RecordJson::Parse(text);
    } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number past a double (1e999)
        throw RecordParseError("", std::string("the answer is not JSON (") + e.what() + ")");
    }
    T record{};
    record_json::ReadValue(j, record);
    return record;
}

// The same without throwing: none and the error text when the answer cannot be read.
template <class T>
std::optional<T> TryParseRecord(std::string_view text, std::string* error = nullptr) {
    try {
        return ParseRecord<T>(text);
    } catch (const RecordParseError& e) {
        if (error != nullptr) {
            *error = e.what();
        }
        return std::nullopt;
    }
}

// A record as compact JSON text.
template <class T>
std::string SerializeRecord(const T& record) {
    return record_json::WriteValue(record).dump();
}

}  // namespace trelvik
