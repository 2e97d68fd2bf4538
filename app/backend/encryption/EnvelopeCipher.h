#pragma once

// The cipher of the request envelope, both ends of it.
//
// Each run of the app draws one 32-byte session key. Every request payload is
// sealed with AES-256-GCM under that key and a fresh 12-byte nonce, and carries
// the session key wrapped with the backend's RSA public key (RSA-OAEP, SHA-256
// for both the hash and MGF1). The backend unwraps the key and seals its answer
// under the same session key. Both texts are standard Base64 of:
//
//   request:  0x01 | wrapped-key length (2 bytes, big-endian) | wrapped key
//             | nonce (12) | ciphertext | tag (16)
//             additional authenticated data: the first 3 + length bytes
//   answer:   0x02 | nonce (12) | ciphertext | tag (16)
//             additional authenticated data: the first byte
//
// The first byte names the format and its version, so a request can never be
// taken for an answer. Any change to a sealed text (ciphertext, nonce, tag,
// wrapped key, header) makes opening it fail.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/backend/encryption/EnvelopeError.h"

namespace trelvik {

class SessionKeyCache;

// A session key. Its bytes are wiped when it is destroyed.
class SessionKey {
public:
    static constexpr std::size_t kSize = 32;

    // A new random key (OpenSSL's generator); throws EnvelopeError when it fails.
    static SessionKey Generate();
    // Throws EnvelopeError unless there are exactly kSize bytes.
    static SessionKey FromBytes(std::span<const std::uint8_t> bytes);

    SessionKey(const SessionKey&) = default;
    SessionKey& operator=(const SessionKey&) = default;
    ~SessionKey();

    const std::array<std::uint8_t, kSize>& Bytes() const { return _bytes; }
    bool operator==(const SessionKey&) const = default;

private:
    SessionKey() = default;
    std::array<std::uint8_t, kSize> _bytes{};
};

// The backend's RSA key pair (the backend side holds it).
class BackendPrivateKey {
public:
    // A PKCS#8 or traditional RSA private key in PEM; throws EnvelopeError when it
    // cannot be read or is not an RSA key of at least 2048 bits.
    static BackendPrivateKey FromPem(std::string_view pem);
    // A new key pair (for a development backend's first start): RSA of `bits`
    // with `primes` prime factors (2 or, from 2048 bits, 3: the public key is
    // the same kind either way, a 3-prime key is found several times faster).
    // `searches` looks on that many threads at once and keeps the first key
    // found, which cuts the long tail of the search.
    static BackendPrivateKey Generate(int bits = 3072, int primes = 2, int searches = 1);

    std::string PrivateKeyPem() const;
    // The public half as a SubjectPublicKeyInfo PEM ("BEGIN PUBLIC KEY").
    std::string PublicKeyPem() const;
    // Length of a wrapped key, in bytes.
    std::size_t WrappedKeySize() const;

    struct Impl;
    const Impl& Get() const { return *_impl; }

private:
    explicit BackendPrivateKey(std::shared_ptr<Impl> impl) : _impl(std::move(impl)) {}
    std::shared_ptr<Impl> _impl;
};

class EnvelopeCipher {
public:
    static constexpr std::uint8_t kRequestFormat = 0x01;
    static constexpr std::uint8_t kAnswerFormat = 0x02;
    static constexpr std::size_t kNonceSize = 12;
    static constexpr std::size_t kTagSize = 16;

    // ---- the app's side ----

    // The session key wrapped with the backend's public key (SubjectPublicKeyInfo
    // PEM of an RSA key of at least 2048 bits). Throws EnvelopeError.
    static std::vector<std::uint8_t> WrapSessionKey(const SessionKey& key, std::string_view publicKeyPem);
    // A request text for the plain text, carrying the wrapped key.
    static std::string SealRequest(std::string_view plain, const SessionKey& key,
                                   std::span<const std::uint8_t> wrappedKey);
    // The plain text of an answer text; throws EnvelopeError when it is not
    // Base64, not an answer, truncated or fails its integrity check.
    static std::string OpenAnswer(std::string_view text, const SessionKey& key);

    // ---- the backend's side ----

    struct OpenedRequest {
        std::string plain;
        SessionKey key;
    };
    // Unwraps the session key and opens a request text; throws EnvelopeError.
    // With a cache, a wrapped key seen before is not unwrapped again.
    static OpenedRequest OpenRequest(std::string_view text, const BackendPrivateKey& privateKey,
                                     SessionKeyCache* cache = nullptr);
    // An answer text sealed under the request's session key.
    static std::string SealAnswer(std::string_view plain, const SessionKey& key);
};

}  // namespace trelvik
