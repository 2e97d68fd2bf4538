/*
 * Keeps the development backend's users by id, finds them by what a request tells, and saves and
 * loads them as one JSON state together with the next payout id. Loading replaces all users at
 * once, so pointers and references handed out by Find, Identify or Create must not be kept across
 * it.
 */
#include "tools/devbackend/DevUserStore.h"

#include "app/backend/ServerEncryption.h"
#include "tools/devbackend/DevBackendError.h"
#include "tools/devbackend/DevFiles.h"

namespace devbackend {

namespace {

// Missing and non-text members both give an empty string, which Identify treats as not sent.
std::string TextMember(const nlohmann::json& payload, const char* key) {
    auto it = payload.find(key);
    return it != payload.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

DevUser* DevUserStore::Find(const std::string& id) {
    auto it = _users.find(id);
    return it == _users.end() ? nullptr : &it->second;
}

const DevUser* DevUserStore::Find(const std::string& id) const {
    auto it = _users.find(id);
    return it == _users.end() ? nullptr : &it->second;
}

// The user id decides first, then idfv over all users, then idfa. If several users share a device
// id, the first in id order is taken.
DevUser* DevUserStore::Identify(const nlohmann::json& payload) {
    if (auto* user = Find(TextMember(payload, "trelvik_user_id"))) {
        return user;
    }
    struct DeviceId {
        const char* key;
        std::string DevUser::*member;
    };
    for (const DeviceId device : {DeviceId{"idfv", &DevUser::idfv}, DeviceId{"idfa", &DevUser::idfa}}) {
        const std::string value = TextMember(payload, device.key);
        // Users without a device id store it empty, so an empty value would match the first such
        // user.
        if (value.empty()) {
            continue;
        }
        for (auto& entry : _users) {
            // Member access binds tighter than `.*`, so device.member is read first and then
            // applied to the user.
            if (entry.second.*device.member == value) {
                return &entry.second;
            }
        }
    }
    return nullptr;
}

DevUser* DevUserStore::FindPayoutOwner(std::int32_t payoutId) {
    for (auto& entry : _users) {
        for (const auto& p : entry.second.payouts) {
            if (p.payout.id == payoutId) {
                return &entry.second;
            }
        }
    }
    return nullptr;
}

DevUser& DevUserStore::Create(std::string idfv, std::string idfa) {
    std::string id;
    // Repeats until the id is free, because `_users[id]` would otherwise hand back an existing
    // user to be overwritten.
    do {
        id = trelvik::ServerEncryption::NewGuid();
    } while (_users.count(id) != 0);
    DevUser& user = _users[id];
    user.id = id;
    user.idfv = std::move(idfv);
    user.idfa = std::move(idfa);
    return user;
}

std::vector<std::string> DevUserStore::Ids() const {
    std::vector<std::string> ids;
    for (const auto& entry : _users) {
        ids.push_back(entry.first);
    }
    return ids;
}

nlohmann::json DevUserStore::ToJson() const {
    nlohmann::json users = nlohmann::json::array();
    for (const auto& entry : _users) {
        users.push_back(entry.second);
    }
    return {{"users", std::move(users)}, {"next_payout_id", _nextPayoutId}};
}

void DevUserStore::FromJson(const nlohmann::json& state) {
    if (!state.is_object()) {
        throw std::invalid_argument("the state is not an object");
    }
    std::map<std::string, DevUser> users;
    for (const auto& entry : state.at("users")) {
        auto user = entry.get<DevUser>();
        // Copied before the move, which may empty user.id. A repeated id keeps the last entry.
        const std::string id = user.id;
        users[id] = std::move(user);
    }
    std::int32_t next = 1001;
    if (auto it = state.find("next_payout_id"); it != state.end()) {
        next = it->get<std::int32_t>();
    }
    // Replaced only once everything has been read, so a state that throws leaves the store as it
    // was.
    _users = std::move(users);
    _nextPayoutId = next;
}

nlohmann::json DevUserStore::Load(const std::filesystem::path& file) {
    auto text = DevFiles::Read(file);
    if (!text) {
        // No file is a normal first start: the store stays unchanged.
        return nlohmann::json::object();
    }
    try {
        auto state = nlohmann::json::parse(*text);
        FromJson(state);
        // The whole state goes back to the caller, who can pick out the members Save added through
        // `more`.
        return state;
    } catch (const std::exception& e) {
        throw DevBackendError("the state file " + file.string() + " cannot be read (" + e.what() +
                              "); fix or move it away");
    }
}

void DevUserStore::Save(const std::filesystem::path& file, const nlohmann::json& more) const {
    nlohmann::json state = ToJson();
    // Members of `more` win over the store's own, so it must not use "users" or "next_payout_id".
    state.update(more);
    DevFiles::WriteAtomically(file, state.dump(2));
}

}  // namespace devbackend
