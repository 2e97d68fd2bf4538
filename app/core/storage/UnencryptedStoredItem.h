/*
 * Keeps a value in memory and its text form in the preference store under an id. Load reads the
 * text and hands it to the subclass through _serialized and LoadSerialized; Set and Save go the
 * other way through GetString and then raise OnValueChanged. The id must be in place before the
 * first load or save.
 */
#pragma once

#include <string>
#include <utility>

#include "app/core/lifecycle/ActionExtensions.h"
#include "app/core/storage/StorageBackend.h"
#include "engine/events/Event.h"

namespace trelvik {

// A value persisted as plain text under its id. It reads and writes the store
// at any time; loading with nothing stored writes the default.
template <typename T>
class UnencryptedStoredItem {
public:
    engine::Event<> OnValueChanged;

    UnencryptedStoredItem() = default;
    explicit UnencryptedStoredItem(std::string id) : _id(std::move(id)) {}
    virtual ~UnencryptedStoredItem() = default;
    UnencryptedStoredItem(const UnencryptedStoredItem&) = delete;
    UnencryptedStoredItem& operator=(const UnencryptedStoredItem&) = delete;

    const T& Value() const { return _value; }
    void SetValue(T value) { Set(std::move(value)); }
    // Changes made through this reference are neither stored nor announced until Save is called.
    T& MutableValue() { return _value; }

    const std::string& id() const { return _id; }
    void SetId(std::string id) { _id = std::move(id); }

    void Load(T defaultValue) {
        std::string text = GetSerializedValue(std::move(defaultValue));
        if (!text.empty()) {
            _serialized = std::move(text);
            LoadSerialized();
        }
    }

    // An empty result means nothing was stored and the default has just been set, saved and
    // announced, so Load has nothing left to parse. An empty stored text counts as nothing stored.
    std::string GetSerializedValue(T defaultValue) {
        std::string stored = storage::ReadPref(_id);
        if (!stored.empty()) return stored;
        Set(std::move(defaultValue));
        return {};
    }

    void ResetInMemory(T defaultValue) { _value = std::move(defaultValue); }

    virtual void Set(T newValue) {
        _value = std::move(newValue);
        Save();
    }

    // The store is written before the event fires, so listeners that read it see the new text.
    void Save() {
        storage::WritePref(_id, GetString());
        ActionExtensions::Fire(OnValueChanged);
    }

    engine::SubscriptionToken Subscribe(std::function<void()> action) {
        return OnValueChanged.Subscribe(std::move(action));
    }
    void Unsubscribe(engine::SubscriptionToken& token) { OnValueChanged.Unsubscribe(token); }

    virtual std::string GetString() const = 0;

protected:
    // Parses _serialized into the value. Assigning _value stays silent, while going through
    // SetValue also writes the text back and raises OnValueChanged.
    virtual void LoadSerialized() = 0;

    T _value{};
    std::string _id;
    std::string _serialized;
};

}  // namespace trelvik
