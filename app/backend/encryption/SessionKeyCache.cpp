/*
 * Stores unwrapped session keys by their wrapped bytes in a map, with a queue of the same names
 * for age; one mutex keeps the two in step.
 */
#include "app/backend/encryption/SessionKeyCache.h"

#include <string_view>

namespace trelvik {

namespace {
std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
}  // namespace

std::optional<SessionKey> SessionKeyCache::Find(std::span<const std::uint8_t> wrapped) const {
    std::lock_guard lock(_mutex);
    auto it = _keys.find(AsText(wrapped));
    if (it == _keys.end()) return std::nullopt;
    return it->second;
}

void SessionKeyCache::Add(std::span<const std::uint8_t> wrapped, const SessionKey& key) {
    std::lock_guard lock(_mutex);
    std::string name(AsText(wrapped));
    // A repeat keeps its place; a second entry in _order would evict the key too early. Find does
    // not renew an entry's age either.
    if (_keys.count(name) != 0) return;
    _keys.emplace(name, key);
    _order.push_back(std::move(name));
    if (_order.size() > kCapacity) {
        _keys.erase(_order.front());
        _order.pop_front();
    }
}

std::size_t SessionKeyCache::Size() const {
    std::lock_guard lock(_mutex);
    return _keys.size();
}

}  // namespace trelvik
