/*
 * Links items and their list from both sides, so either may be destroyed first. Register sets the
 * owner and enters the item, an item's destructor takes it out again, and the list's destructor
 * clears the owner of those still held. Failed reads are logged here and handed back as an error
 * to throw.
 */
#include "app/core/remoteconfig/items/RemoteConfigItemBase.h"

#include <algorithm>

#include "app/core/logging/ChannelLoggers.h"
#include "kits/remoteconfig/RemoteConfigKitAccess.h"

namespace trelvik {

RemoteConfigItemList::~RemoteConfigItemList() {
    for (auto* item : items_) item->owner_ = nullptr;
}

RemoteConfigItemBase* RemoteConfigItemList::Find(std::string_view key) const {
    for (auto* item : items_)
        if (item->ConfigName() == key) return item;
    return nullptr;
}

void RemoteConfigItemList::Add(RemoteConfigItemBase* item) { items_.push_back(item); }

void RemoteConfigItemList::Remove(RemoteConfigItemBase* item) {
    items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
}

RemoteConfigParseError::RemoteConfigParseError(std::string key, const std::string& problem)
    : std::runtime_error(key + ": " + problem), key_(std::move(key)) {}

RemoteConfigItemBase::~RemoteConfigItemBase() {
    if (owner_) owner_->Remove(this);
}

void RemoteConfigItemBase::Init() { Init(*kits::RemoteConfig()); }

void RemoteConfigItemBase::Register(RemoteConfigItemList& list) {
    // An item with an owner stays where it is, so a second call cannot enter it twice.
    if (owner_) return;
    owner_ = &list;
    list.Add(this);
}

RemoteConfigParseError RemoteConfigItemBase::ReportParseError(const std::string& key, const std::exception& error) {
    RemoteConfigParseError parseError(key, error.what());
    TR_RemoteConfigLogger::Exception(parseError, LogSeverity::Error, "Error parsing: " + key);
    return parseError;
}

}  // namespace trelvik
