#pragma once

#include <exception>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/core/remoteconfig/items/RemoteConfigItemBase.h"
#include "app/records/remoteconfig/RecordJson.h"
#include "kits/remoteconfig/RemoteConfigKit.h"

namespace trelvik {

// How the items read their JSON texts: through the records' reading rules
// (RecordJson). A blank text and JSON null give the type's empty value (false,
// 0, an empty list or map, no record); a text that is not JSON or a value of
// the wrong shape throws, and so does a text nested past the readers' limit.
struct RemoteConfigText {
    static bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

    template <typename T>
    static T Read(const std::string& text) {
        T out{};
        if (IsBlank(text)) return out;
        const nlohmann::json parsed = RecordJson::Parse(text);
        if (parsed.is_null()) return out;
        RecordJson::Read(parsed, out);
        return out;
    }

    // An object keyed by language name ("Hugarian" is read as "Hungarian").
    template <typename T>
    static LanguageMap<T> ReadLanguageMap(const std::string& text) {
        LanguageMap<T> out;
        if (IsBlank(text)) return out;
        const nlohmann::json parsed = RecordJson::Parse(text);
        if (parsed.is_null()) return out;
        RecordJson::ReadLanguageMap(parsed, out);
        return out;
    }
};

// An item whose value is a T. Features read `value` directly.
template <typename T>
class RemoteConfigItem : public RemoteConfigItemBase {
public:
    using ValueType = T;

    T value{};
    const std::string id;

    const std::string& ConfigName() const override { return id; }

    void LoadFromString(const std::string& text) override { value = ReadText(text); }

    // Sets the value from a value of the service; by default its text is read
    // as LoadFromString reads it.
    virtual void SetValue(const kits::RemoteConfigValue& configValue) { value = ReadText(configValue.StringValue()); }

    using RemoteConfigItemBase::Init;
    void Init(kits::RemoteConfigKit& service) final {
        try {
            const kits::RemoteConfigValue configValue = service.GetValue(id);
            if (!configValue.StringValue().empty()) {
                SetValue(configValue);
                return;
            }
            value = T{};
        } catch (const std::exception& error) {
            throw ReportParseError(id, error);
        }
    }

protected:
    RemoteConfigItem(RemoteConfigItemList& list, std::string key, T initial = T{})
        : value(std::move(initial)), id(std::move(key)) {
        Register(list);
    }

    // The item's reading of a text; throws when it does not read.
    virtual T ReadText(const std::string& text) const = 0;
};

// An item read from JSON through the records' rules.
template <typename T>
class JsonRemoteConfigItem : public RemoteConfigItem<T> {
public:
    JsonRemoteConfigItem(RemoteConfigItemList& list, std::string key) : RemoteConfigItem<T>(list, std::move(key)) {}

protected:
    T ReadText(const std::string& text) const override { return RemoteConfigText::Read<T>(text); }
};

// An item holding a JSON object keyed by language name.
template <typename T>
class LanguageRemoteConfigItem : public RemoteConfigItem<LanguageMap<T>> {
public:
    LanguageRemoteConfigItem(RemoteConfigItemList& list, std::string key)
        : RemoteConfigItem<LanguageMap<T>>(list, std::move(key)) {}

protected:
    LanguageMap<T> ReadText(const std::string& text) const override {
        return RemoteConfigText::ReadLanguageMap<T>(text);
    }
};

}  // namespace trelvik
