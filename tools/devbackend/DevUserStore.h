#pragma once

// The users of the development backend, keyed by the user id it issues, with
// an optional state file (<data folder>/state.json) that keeps them across
// restarts. Not thread-safe: the backend holds its lock around every use.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/devbackend/DevUser.h"

namespace devbackend {

class DevUserStore {
public:
    static constexpr const char* kStateFileName = "state.json";

    DevUser* Find(const std::string& id);
    const DevUser* Find(const std::string& id) const;
    // The user of a request: by "trelvik_user_id" when the backend knows it,
    // else by "idfv", else by "idfa"; null when none matches.
    DevUser* Identify(const nlohmann::json& payload);
    // The user who holds the payout; null when no one does.
    DevUser* FindPayoutOwner(std::int32_t payoutId);
    // A new user under a fresh id.
    DevUser& Create(std::string idfv, std::string idfa);

    std::vector<std::string> Ids() const;
    const std::map<std::string, DevUser>& Users() const { return _users; }
    void Clear() { _users.clear(); }

    // The next payout id; payout ids are unique across users.
    std::int32_t NextPayoutId() { return _nextPayoutId++; }

    // {"users": [...], "next_payout_id": n}
    nlohmann::json ToJson() const;
    // Throws std::exception (std::invalid_argument or a JSON error) when the state is malformed.
    void FromJson(const nlohmann::json& state);

    // Loads the state file when it exists and gives its whole document (an
    // empty object without a file), so the backend reads its own members too;
    // a file that does not parse is an error (DevBackendError) and stays untouched.
    nlohmann::json Load(const std::filesystem::path& file);
    // Writes the users and, next to them, the given members of the backend's own.
    void Save(const std::filesystem::path& file, const nlohmann::json& more = nlohmann::json::object()) const;

    // The same users and the same next payout id.
    bool operator==(const DevUserStore&) const = default;

private:
    std::map<std::string, DevUser> _users;
    std::int32_t _nextPayoutId = 1001;
};

}  // namespace devbackend
