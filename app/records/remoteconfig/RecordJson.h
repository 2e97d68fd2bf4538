#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace trelvik {

// A JSON value that does not have the shape its record expects. The message names
// where the fault sits, e.g. "banners[1].show_timer: expected boolean, got string".
class RecordParseError : public std::runtime_error {
public:
    RecordParseError(std::string path, std::string problem);

    // Where in the value the fault sits ("" for the value itself).
    const std::string& Path() const { return _path; }
    const std::string& Problem() const { return _problem; }
    const std::string& Reason() const { return _problem; }

    // The same fault seen from the enclosing value: `segment` is a member name or "[i]".
    RecordParseError WithParent(const std::string& segment) const;
    RecordParseError WithPrefix(std::string_view prefix) const { return WithParent(std::string(prefix)); }

private:
    std::string _path;
    std::string _problem;
};

// A JSON object keyed by language name ("English", "German", ...).
template <class T>
using LanguageMap = std::map<std::string, T>;

// Reading rules shared by the remote-configuration records:
// - a missing member and a member that is null both leave the field at its default;
// - unknown members are ignored;
// - a value of the wrong type (or an integer out of range, or a fraction where an
//   integer is expected) throws RecordParseError;
// - inside arrays every element must have the element type (null is an error);
// - inside objects read as maps a null value counts as an absent entry.
struct RecordJson {
    using json = nlohmann::json;

    // Parses a text of outside input. A text nested deeper than
    // engine::JsonDepth::kLimit throws RecordParseError before the parser sees
    // it; a text that is not JSON throws nlohmann::json::parse_error.
    static json Parse(std::string_view text);

    static void Read(const json& j, bool& out);
    static void Read(const json& j, std::int32_t& out);
    static void Read(const json& j, std::int64_t& out);
    static void Read(const json& j, float& out);
    static void Read(const json& j, double& out);
    static void Read(const json& j, std::string& out);

    template <class T>
    static void Read(const json& j, std::vector<T>& out) {
        if (!j.is_array()) throw WrongType("array", j);
        std::vector<T> result;
        result.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            T element{};
            try {
                Read(j[i], element);
            } catch (const RecordParseError& e) {
                throw e.WithParent("[" + std::to_string(i) + "]");
            }
            result.push_back(std::move(element));
        }
        out = std::move(result);
    }

    template <class T>
    static void Read(const json& j, std::map<std::string, T>& out) {
        if (!j.is_object()) throw WrongType("object", j);
        std::map<std::string, T> result;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.value().is_null()) continue;
            T element{};
            ReadInto(it.value(), it.key(), element);
            result[it.key()] = std::move(element);
        }
        out = std::move(result);
    }

    template <class T>
    static void Read(const json& j, std::optional<T>& out) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        T value{};
        Read(j, value);
        out = std::move(value);
    }

    // Records: their own from_json, found next to the record.
    template <class T>
    static void Read(const json& j, T& out) {
        from_json(j, out);
    }

    // Reads member `name` of `object` into `out` when it is present and not null.
    template <class T>
    static void Member(const json& object, const char* name, T& out) {
        auto it = object.find(name);
        if (it == object.end() || it->is_null()) return;
        ReadInto(*it, name, out);
    }

    // A member that travels under two spellings: `name` wins when both are present.
    template <class T>
    static void MemberEither(const json& object, const char* name, const char* otherName, T& out) {
        auto it = object.find(name);
        if (it != object.end() && !it->is_null()) {
            ReadInto(*it, name, out);
            return;
        }
        Member(object, otherName, out);
    }

    // Reads an object keyed by language name. The misspelt "Hugarian" is read as
    // "Hungarian"; when both are present the correctly spelt entry wins.
    template <class T>
    static void ReadLanguageMap(const json& j, LanguageMap<T>& out) {
        if (!j.is_object()) throw WrongType("object", j);
        LanguageMap<T> result;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.value().is_null()) continue;
            std::string language = NormaliseLanguageName(it.key());
            if (language != it.key()) {
                auto proper = j.find(language);
                if (proper != j.end() && !proper->is_null()) continue;
            }
            T element{};
            ReadInto(it.value(), it.key(), element);
            result[language] = std::move(element);
        }
        out = std::move(result);
    }

    template <class T>
    static void LanguageMember(const json& object, const char* name, LanguageMap<T>& out) {
        auto it = object.find(name);
        if (it == object.end() || it->is_null()) return;
        try {
            ReadLanguageMap(*it, out);
        } catch (const RecordParseError& e) {
            throw e.WithParent(name);
        }
    }

    // The language name as the string table spells it ("Hugarian" -> "Hungarian").
    static std::string NormaliseLanguageName(std::string_view name);

    // Throws unless `j` is an object; `recordName` goes into the message.
    static void RequireObject(const json& j, const char* recordName);

    template <class T>
    static void WriteOptional(json& object, const char* name, const std::optional<T>& value) {
        if (value) object[name] = *value;
    }

    static RecordParseError WrongType(const char* expected, const json& actual);

private:
    template <class T>
    static void ReadInto(const json& j, const std::string& segment, T& out) {
        try {
            Read(j, out);
        } catch (const RecordParseError& e) {
            throw e.WithParent(segment);
        }
    }
};

}  // namespace trelvik
