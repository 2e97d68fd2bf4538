#pragma once

// The encryption component that the handler hands its cipher work to. On a
// phone this is the maker's platform component; here it runs in-process with
// the envelope cipher (EnvelopeCipher.h). It keeps its secret-key objects in a
// table by identifier, in memory only: each run of the app starts without keys,
// so each run uses a new session key.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "app/backend/encryption/EnvelopeCipher.h"

namespace trelvik {

// A secret-key object of the component: the run's session key and, once it has
// been used, the session key wrapped for the backend's public key (wrapped once
// per public key, so every request of a run carries the same wrapped key).
class ComponentSecretKey {
public:
    explicit ComponentSecretKey(SessionKey key) : _key(std::move(key)) {}

    const SessionKey& Key() const { return _key; }
    // The wrapped key for this public key, wrapping it on first use.
    std::vector<std::uint8_t> WrappedFor(std::string_view publicKeyPem);

private:
    SessionKey _key;
    std::mutex _mutex;
    std::string _wrappedForPem;
    std::vector<std::uint8_t> _wrapped;
};

class EncryptionComponent {
public:
    // "GenerateKey": a new secret-key object.
    static std::shared_ptr<ComponentSecretKey> GenerateKey();
    // "EncryptString": the text sealed as a request for the backend. Throws EnvelopeError.
    static std::string EncryptString(std::string_view text, ComponentSecretKey& key, std::string_view publicKeyPem);
    // "DecryptResponse": the plain text of a sealed answer. Throws EnvelopeError.
    static std::string DecryptResponse(std::string_view encrypted, const ComponentSecretKey& key);

    // The key table.
    static std::shared_ptr<ComponentSecretKey> FindKey(std::string_view identifier);
    static std::shared_ptr<ComponentSecretKey> FindOrGenerateKey(std::string_view identifier);
    // Empties the table, as a new run of the app starts.
    static void ForgetKeys();
};

}  // namespace trelvik
