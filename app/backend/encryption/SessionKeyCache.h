#pragma once

// The backend's memory of the session keys it has unwrapped: a request
// carries its run's session key wrapped for the backend, the same wrapped
// bytes for every request of that run, so only the first request of a run
// pays the RSA unwrap. Bounded: past kCapacity the oldest entry goes. Safe to
// use from several threads.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "app/backend/encryption/EnvelopeCipher.h"

namespace trelvik {

class SessionKeyCache {
public:
    static constexpr std::size_t kCapacity = 256;

    // The key these wrapped bytes were unwrapped to, when seen before.
    std::optional<SessionKey> Find(std::span<const std::uint8_t> wrapped) const;
    void Add(std::span<const std::uint8_t> wrapped, const SessionKey& key);
    std::size_t Size() const;

private:
    mutable std::mutex _mutex;
    std::map<std::string, SessionKey, std::less<>> _keys;
    std::deque<std::string> _order;  // oldest first
};

}  // namespace trelvik
