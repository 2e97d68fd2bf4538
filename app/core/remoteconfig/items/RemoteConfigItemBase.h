#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kits {
class RemoteConfigKit;
}

namespace trelvik {

class RemoteConfigItemBase;

// The items of one remote-configuration system, in creation order. Items
// register here when they are made and leave when they are destroyed, so the
// list never holds an item that no longer exists; when the list goes first,
// the items it still holds are let go of.
class RemoteConfigItemList {
public:
    RemoteConfigItemList() = default;
    ~RemoteConfigItemList();
    RemoteConfigItemList(const RemoteConfigItemList&) = delete;
    RemoteConfigItemList& operator=(const RemoteConfigItemList&) = delete;

    const std::vector<RemoteConfigItemBase*>& Items() const { return items_; }
    std::size_t Size() const { return items_.size(); }
    // The item with the key; null when none.
    RemoteConfigItemBase* Find(std::string_view key) const;

private:
    friend class RemoteConfigItemBase;
    void Add(RemoteConfigItemBase* item);
    void Remove(RemoteConfigItemBase* item);

    std::vector<RemoteConfigItemBase*> items_;
};

// A value of an item that does not read as the item's type. The message
// names the key: "ad_system_config: min_time_between_ads: expected number, got string".
class RemoteConfigParseError : public std::runtime_error {
public:
    RemoteConfigParseError(std::string key, const std::string& problem);
    const std::string& Key() const { return key_; }

private:
    std::string key_;
};

// One remote-configuration key with its typed value.
class RemoteConfigItemBase {
public:
    virtual ~RemoteConfigItemBase();
    RemoteConfigItemBase(const RemoteConfigItemBase&) = delete;
    RemoteConfigItemBase& operator=(const RemoteConfigItemBase&) = delete;

    // The key.
    virtual const std::string& ConfigName() const = 0;
    // Sets the value from a text in the item's text form (build-time
    // defaults, presets, overrides). Throws when the text does not read; the
    // value is then unchanged and nothing is logged: callers log.
    virtual void LoadFromString(const std::string& text) = 0;
    // Reads the key from the service's active configuration: a non-empty value
    // is read into the item, an absent or empty one gives the type's empty
    // value. When the value does not read, "Error parsing: <key>" goes to the
    // crash-report log, the error is recorded as non-fatal, the value is kept
    // and RemoteConfigParseError is thrown.
    virtual void Init(kits::RemoteConfigKit& service) = 0;
    // The same against the process's remote-configuration service.
    void Init();

    // The list the item is registered with; null once that list is gone.
    const RemoteConfigItemList* Owner() const { return owner_; }

protected:
    RemoteConfigItemBase() = default;
    // Appends the item to the list (once).
    void Register(RemoteConfigItemList& list);
    // Logs and records a failed read of `key`; returns the error to throw.
    static RemoteConfigParseError ReportParseError(const std::string& key, const std::exception& error);

private:
    friend class RemoteConfigItemList;
    RemoteConfigItemList* owner_ = nullptr;
};

}  // namespace trelvik
