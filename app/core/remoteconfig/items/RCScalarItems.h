#pragma once

#include <cstdint>
#include <string>

#include "app/core/remoteconfig/items/RemoteConfigItem.h"

namespace trelvik {

// A flag: the service's boolean reading; texts are JSON booleans.
class RCBool : public JsonRemoteConfigItem<bool> {
public:
    RCBool(RemoteConfigItemList& list, std::string key) : JsonRemoteConfigItem(list, std::move(key)) {}
    void SetValue(const kits::RemoteConfigValue& configValue) override { value = configValue.BooleanValue(); }
};

// A 32-bit integer: the service's 64-bit reading wrapped to 32 bits; texts
// are JSON integers within 32 bits.
class RCInt : public JsonRemoteConfigItem<std::int32_t> {
public:
    RCInt(RemoteConfigItemList& list, std::string key) : JsonRemoteConfigItem(list, std::move(key)) {}
    void SetValue(const kits::RemoteConfigValue& configValue) override {
        value = static_cast<std::int32_t>(configValue.LongValue());
    }
};

// A text, taken unchanged from the service and from texts (no JSON). The
// default text, when given, holds until the first Init.
class RCString : public RemoteConfigItem<std::string> {
public:
    RCString(RemoteConfigItemList& list, std::string key, std::string defaultText = {})
        : RemoteConfigItem(list, std::move(key), std::move(defaultText)) {}
    void SetValue(const kits::RemoteConfigValue& configValue) override { value = configValue.StringValue(); }

protected:
    std::string ReadText(const std::string& text) const override { return text; }
};

}  // namespace trelvik
