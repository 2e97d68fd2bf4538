#pragma once

#include <string>
#include <utility>

#include "app/core/lifecycle/ActionExtensions.h"
#include "app/core/storage/StorageBackend.h"
#include "engine/events/Event.h"

namespace trelvik {

// A value persisted under its id in the preference store, with both the key
// and the value written through the storage cipher. Before the storage
// system is initialised its value lives in memory only: saves do nothing and
// raise no event. Afterwards every assignment writes through at once and
// raises OnValueChanged, also when the value is unchanged.
template <typename T>
class StoredItem {
public:
    engine::Event<> OnValueChanged;

    StoredItem() = default;
    explicit StoredItem(std::string id) { SetId(std::move(id)); }
    virtual ~StoredItem() = default;
    StoredItem(const StoredItem&) = delete;
    StoredItem& operator=(const StoredItem&) = delete;

    const T& Value() const { return _value; }
    // Assigning the value stores it and saves it.
    void SetValue(T value) { Set(std::move(value)); }
    // For editing a container in place; call Save afterwards.
    T& MutableValue() { return _value; }

    const std::string& id() const { return _id; }
    void SetId(std::string id) {
        _id = std::move(id);
        prefKey_.clear();
    }

    // Reads the store; a stored non-empty text is parsed, anything else gives
    // the default (without writing). Throws on text that cannot be decrypted
    // or parsed; the caller decides what to do with the item then.
    void Load(T defaultValue) {
        std::string text = GetSerializedValue(defaultValue);
        if (!text.empty()) {
            _serialized = std::move(text);
            LoadSerialized();
        }
    }

    std::string GetSerializedValue(const T& defaultValue) {
        std::string stored = storage::ReadPref(ObfuscatedPrefKey());
        if (!stored.empty()) return storage::Decrypt(stored);
        _value = defaultValue;
        return {};
    }

    // Puts the value back to the default without writing (after a failed load).
    void ResetInMemory(T defaultValue) { _value = std::move(defaultValue); }

    virtual void Set(T newValue) {
        _value = std::move(newValue);
        Save();
    }

    virtual void Save() {
        if (!storage::IsInitialized()) return;
        storage::WritePref(ObfuscatedPrefKey(), ObfuscatePrefValue());
        FireOnValueChanged();
    }

    // The text form that is persisted.
    virtual std::string GetString() const = 0;

    // The id encrypted; the cipher is deterministic, so the same id always
    // gives the same key.
    const std::string& ObfuscatedPrefKey() const {
        if (prefKey_.empty()) prefKey_ = storage::Encrypt(_id);
        return prefKey_;
    }
    std::string ObfuscatePrefValue() const { return storage::Encrypt(GetString()); }
    void FireOnValueChanged() { ActionExtensions::Fire(OnValueChanged); }

protected:
    // Turns _serialized into the value.
    virtual void LoadSerialized() = 0;

    T _value{};
    std::string _id;
    std::string _serialized;

private:
    mutable std::string prefKey_;
};

}  // namespace trelvik
