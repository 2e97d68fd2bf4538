#pragma once

// Base of an encryption handler: one instance per handler type, created on first
// use and then initialised. The handler keeps its public-key text enciphered,
// deciphers it with its key helper at each encryption, and hands the cipher work
// to the encryption component under its secret-key identifier.

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/backend/LogRedaction.h"
#include "app/backend/encryption/EncryptionComponent.h"
#include "app/backend/encryption/EncryptionKeyHelper.h"
#include "app/backend/encryption/EnvelopeError.h"

namespace trelvik {

template <class T>
class BaseEncryptionHandler {
public:
    // The handler of type T, created and initialised on first use.
    static T& Instance() {
        static T handler;
        static const bool initialised = (handler.Initialize(), true);
        (void)initialised;
        return handler;
    }

    virtual ~BaseEncryptionHandler() = default;

    // The backend's public key as stored: enciphered by the key helper.
    virtual std::string PublicKey() const = 0;
    // The key helper's six numbers.
    virtual std::array<int, 6> Numbers() const = 0;
    // The identifier under which the component keeps this handler's secret key.
    virtual std::string EncryptionSecretKey() const = 0;

    // Creates the key helper from Numbers when it does not exist yet.
    virtual void Initialize() {
        std::lock_guard lock(_mutex);
        if (!_keyHelper) {
            _keyHelper = std::make_unique<EncryptionKeyHelper>(Numbers(), KeyHelperSeed());
        }
    }

    // The text sealed for the backend under this run's secret key (generated on
    // first use). Throws EnvelopeError, for example when the public key cannot
    // be read.
    virtual std::string Encrypt(std::string_view text) {
        auto key = EncryptionComponent::FindOrGenerateKey(EncryptionSecretKey());
        const std::string publicKey = BackendPublicKeyPem();
        return EncryptionComponent::EncryptString(text, *key, publicKey);
    }

    // The plain text of an answer body: a JSON object with "data" is opened with
    // this run's secret key; a body without "data", or one that is not a JSON
    // object, comes back unchanged. Throws EnvelopeError when "data" is not a
    // text, no key exists yet, the text does not open, or what it opens to
    // nests past engine::JsonDepth::kLimit.
    virtual std::string Decrypt(std::string_view body) {
        auto parsed = nlohmann::json::parse(body, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            return std::string(body);
        }
        auto data = parsed.find("data");
        if (data == parsed.end()) {
            return std::string(body);
        }
        if (!data->is_string()) {
            throw EnvelopeError("the answer's \"data\" is not a sealed text");
        }
        return DecryptData(data->get_ref<const std::string&>());
    }

    // The plain text of the sealed text an answer's "data" holds. Throws
    // EnvelopeError when no key exists yet or the text does not open.
    std::string DecryptData(std::string_view sealed) {
        auto plain = std::make_shared<const std::string>(DecryptDataQuietly(sealed));
        Log([plain] { return "Decrypted Response: " + LogRedaction::RedactJsonText(*plain); });
        return *plain;
    }

    // The same without the log line, for answers that are never logged. Any
    // thread: the key table and the cipher take no shared state unguarded.
    std::string DecryptDataQuietly(std::string_view sealed) {
        auto key = EncryptionComponent::FindKey(EncryptionSecretKey());
        if (!key) {
            throw EnvelopeError("a sealed answer arrived before any request was sealed");
        }
        std::string plain = EncryptionComponent::DecryptResponse(sealed, *key);
        EnvelopeError::RefuseTooDeep(plain, "the answer");
        return plain;
    }

    // Writes to the product's log channel.
    virtual void Log(std::function<std::string()> message) const = 0;

protected:
    BaseEncryptionHandler() = default;

    // The seed text and derivation settings of the key helper.
    virtual EncryptionKeyHelper::Seed KeyHelperSeed() const = 0;

    // The backend's public key in clear: the stored text deciphered by the key helper.
    virtual std::string BackendPublicKeyPem() {
        std::lock_guard lock(_mutex);
        if (!_keyHelper) {
            _keyHelper = std::make_unique<EncryptionKeyHelper>(Numbers(), KeyHelperSeed());
        }
        try {
            return _keyHelper->Decipher(PublicKey());
        } catch (const EnvelopeError& e) {
            throw EnvelopeError(std::string("the stored backend public key could not be deciphered (") + e.what() +
                                ")");
        }
    }

private:
    std::mutex _mutex;
    std::unique_ptr<EncryptionKeyHelper> _keyHelper;
};

}  // namespace trelvik
