#pragma once

#include <string>
#include <utility>

#include "app/core/data/CustomSerializer.h"

namespace trelvik {

// A designer data asset holding one value with its serialised text. Writing
// `Value` only marks the variable dirty; the text is produced on the next
// `Serialize()` or `Serialized_Save()`. The run starts from a fresh copy of the
// default: constructing the variable (loading the asset) runs SetDefaultValue().
template <typename T, typename TSerializer = CustomSerializerJsonText<T>>
class DataCacheVariable {
public:
    DataCacheVariable(std::string key, T defaultValue)
        : _key(std::move(key)), _defaultValue(std::move(defaultValue)) {
        DataCacheVariable::SetDefaultValue();
    }
    virtual ~DataCacheVariable() = default;

    virtual const T& Value() const { return _value; }
    virtual void SetValue(T value) {
        _value = std::move(value);
        _isDirty = true;
    }

    // The text becomes the serialised default, and the value that text read
    // back: a copy of the default, never the default itself.
    virtual void SetDefaultValue() {
        _serialized = Serializer().Serialize(_defaultValue);
        _value = Serializer().Deserialize(_serialized);
    }

    // The text becomes the serialiser's text for the current value.
    virtual void Serialize() {
        _serialized = Serializer().Serialize(_value);
        _isDirty = false;
    }

    TSerializer& Serializer() { return _serializer; }
    const TSerializer& Serializer() const { return _serializer; }
    bool isDirty() const { return _isDirty; }
    const std::string& Key() const { return _key; }
    const std::string& Serialized() const { return _serialized; }
    std::string GetSerializedDefaultValue() const { return Serializer().Serialize(_defaultValue); }

    // Serialises first when the value changed since the last time.
    const std::string& Serialized_Save() {
        if (_isDirty) Serialize();
        return _serialized;
    }

private:
    std::string _key;
    T _defaultValue;
    TSerializer _serializer;
    bool _isDirty = false;
    std::string _serialized;
    T _value{};
};

}  // namespace trelvik
