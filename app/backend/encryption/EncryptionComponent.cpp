/*
 * Seals requests and opens answers with session keys held in one process-wide table. A caller gets
 * a key object by identifier, and that object remembers its wrapped form, so the RSA work is
 * repeated only when the public key changes. The table and each key object have their own mutex.
 */
#include "app/backend/encryption/EncryptionComponent.h"

#include <map>

namespace trelvik {

namespace {

// The transparent comparator std::less<> lets a string_view be looked up without building a
// std::string.
struct KeyTable {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<ComponentSecretKey>, std::less<>> keys;
};

KeyTable& TheKeyTable() {
    static KeyTable table;
    return table;
}

}  // namespace

std::vector<std::uint8_t> ComponentSecretKey::WrappedFor(std::string_view publicKeyPem) {
    std::lock_guard lock(_mutex);
    // A different PEM text replaces the remembered wrapping, so alternating between two public
    // keys wraps again on each switch.
    if (_wrapped.empty() || _wrappedForPem != publicKeyPem) {
        _wrapped = EnvelopeCipher::WrapSessionKey(_key, publicKeyPem);
        _wrappedForPem = std::string(publicKeyPem);
    }
    return _wrapped;
}

std::shared_ptr<ComponentSecretKey> EncryptionComponent::GenerateKey() {
    return std::make_shared<ComponentSecretKey>(SessionKey::Generate());
}

std::string EncryptionComponent::EncryptString(std::string_view text, ComponentSecretKey& key,
                                               std::string_view publicKeyPem) {
    const auto wrapped = key.WrappedFor(publicKeyPem);
    return EnvelopeCipher::SealRequest(text, key.Key(), wrapped);
}

std::string EncryptionComponent::DecryptResponse(std::string_view encrypted, const ComponentSecretKey& key) {
    return EnvelopeCipher::OpenAnswer(encrypted, key.Key());
}

std::shared_ptr<ComponentSecretKey> EncryptionComponent::FindKey(std::string_view identifier) {
    auto& table = TheKeyTable();
    std::lock_guard lock(table.mutex);
    auto it = table.keys.find(identifier);
    return it == table.keys.end() ? nullptr : it->second;
}

std::shared_ptr<ComponentSecretKey> EncryptionComponent::FindOrGenerateKey(std::string_view identifier) {
    auto& table = TheKeyTable();
    std::lock_guard lock(table.mutex);
    auto it = table.keys.find(identifier);
    if (it != table.keys.end()) {
        return it->second;
    }
    // The key is made and stored under the same lock as the lookup, so two threads asking for one
    // new identifier get the same object.
    auto key = GenerateKey();
    table.keys.emplace(std::string(identifier), key);
    return key;
}

void EncryptionComponent::ForgetKeys() {
    auto& table = TheKeyTable();
    std::lock_guard lock(table.mutex);
    // Callers that still hold a shared_ptr keep a working key; only later lookups miss it.
    table.keys.clear();
}

}  // namespace trelvik
