/*
 * Seals and opens the two message kinds exchanged between app and backend, as Base64 text around
 * AES-256-GCM. A request is laid out as format byte, two-byte length, wrapped session key, nonce,
 * ciphertext and tag; an answer has only the format byte before the nonce. Everything before the
 * nonce is passed to GCM as authenticated data, so the sealing and opening sides must agree on it
 * byte for byte. The session key travels inside the request under RSA-OAEP, and the answer is
 * sealed with that same key. Failures are reported as EnvelopeError.
 */
#include "app/backend/encryption/EnvelopeCipher.h"

#include <openssl/bio.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

#include "app/backend/encryption/SessionKeyCache.h"
#include "engine/text/Base64.h"

namespace trelvik {

namespace {

// These deleters let unique_ptr release the OpenSSL handles on every way out, including the many
// throws below.
struct PkeyFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct PkeyCtxFree {
    void operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
};
struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* p) const { EVP_CIPHER_CTX_free(p); }
};
struct BioFree {
    void operator()(BIO* p) const { BIO_free(p); }
};
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;
using PkeyCtxPtr = std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree>;
using CipherCtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;
using BioPtr = std::unique_ptr<BIO, BioFree>;

constexpr int kMinimumRsaBits = 2048;

// The BIO reads straight from the caller's memory without copying it, so the text must outlive the
// BIO.
BioPtr MemoryBio(std::string_view text) {
    BioPtr bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
    if (!bio) {
        throw EnvelopeError("out of memory reading a key");
    }
    return bio;
}

std::string BioText(BIO* bio) {
    char* data = nullptr;
    // The pointer refers to memory the BIO owns, so the text is copied out before the caller frees
    // the BIO.
    const long size = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<std::size_t>(size));
}

// Applied to keys read from PEM, public and private alike, so other key types and short moduli are
// refused before any RSA work; `what` starts the error message.
void CheckRsaKey(EVP_PKEY* key, const char* what) {
    if (EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
        throw EnvelopeError(std::string(what) + " is not an RSA key");
    }
    if (EVP_PKEY_get_bits(key) < kMinimumRsaBits) {
        throw EnvelopeError(std::string(what) + " is shorter than 2048 bits");
    }
}

PkeyPtr ReadPublicKey(std::string_view pem) {
    auto bio = MemoryBio(pem);
    PkeyPtr key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    // OpenSSL keeps errors in a per-thread queue. It is emptied after the read, whatever the
    // outcome, so that old entries are not taken for the result of a later call.
    ERR_clear_error();
    if (!key) {
        throw EnvelopeError("the backend public key could not be read");
    }
    CheckRsaKey(key.get(), "the backend public key");
    return key;
}

// Must run after the encrypt or decrypt initialisation of the context, which would otherwise reset
// the padding. Wrapping and unwrapping share it because a different digest on either side would
// make every unwrap fail.
void SetOaep(EVP_PKEY_CTX* ctx) {
    if (EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_OAEP_PADDING) <= 0 ||
        EVP_PKEY_CTX_set_rsa_oaep_md(ctx, EVP_sha256()) <= 0 || EVP_PKEY_CTX_set_rsa_mgf1_md(ctx, EVP_sha256()) <= 0) {
        ERR_clear_error();
        throw EnvelopeError("RSA-OAEP could not be set up");
    }
}

// A fresh nonce is drawn for each message. One session key seals many messages, and GCM loses its
// protection when a nonce repeats under the same key.
std::array<std::uint8_t, EnvelopeCipher::kNonceSize> NewNonce() {
    std::array<std::uint8_t, EnvelopeCipher::kNonceSize> nonce{};
    if (RAND_bytes(nonce.data(), static_cast<int>(nonce.size())) != 1) {
        ERR_clear_error();
        throw EnvelopeError("the random generator failed");
    }
    return nonce;
}

// GCM's default nonce length, which the set-up below relies on.
static_assert(EnvelopeCipher::kNonceSize == 12);

// Appends nonce | ciphertext | tag of the plain text to out; `aad` is authenticated.
void GcmSeal(std::string_view plain, const SessionKey& key, std::span<const std::uint8_t> aad,
             std::vector<std::uint8_t>& out) {
    const auto nonce = NewNonce();
    CipherCtxPtr ctx(EVP_CIPHER_CTX_new());
    int length = 0;
    // One set-up call: the nonce has GCM's default length.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.Bytes().data(), nonce.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &length, aad.data(), static_cast<int>(aad.size())) != 1) {
        ERR_clear_error();
        throw EnvelopeError("AES-GCM could not be set up");
    }
    // `start` is taken after the nonce is appended, so it marks the first ciphertext byte. For an
    // answer with a text of 5 bytes, out holds 1 format byte, the nonce brings it to 13, and the
    // resize to 34 leaves 5 bytes of ciphertext and a tag at offset 18.
    out.insert(out.end(), nonce.begin(), nonce.end());
    const std::size_t start = out.size();
    out.resize(start + plain.size() + EnvelopeCipher::kTagSize);
    int written = 0;
    // An empty text has nothing to encrypt and is sealed as a nonce and a tag alone.
    if (!plain.empty() &&
        EVP_EncryptUpdate(ctx.get(), out.data() + start, &written,
                          reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size())) != 1) {
        ERR_clear_error();
        throw EnvelopeError("AES-GCM encryption failed");
    }
    int finalWritten = 0;
    // The tag exists only once the final call has run, so it is fetched afterwards, into the 16
    // bytes kept free behind the ciphertext.
    if (EVP_EncryptFinal_ex(ctx.get(), out.data() + start + written, &finalWritten) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(EnvelopeCipher::kTagSize),
                            out.data() + start + plain.size()) != 1) {
        ERR_clear_error();
        throw EnvelopeError("AES-GCM encryption failed");
    }
}

// Opens nonce | ciphertext | tag (the whole of `sealed`).
std::string GcmOpen(std::span<const std::uint8_t> sealed, const SessionKey& key, std::span<const std::uint8_t> aad) {
    // At least 12 + 16 = 28 bytes are needed, which is an empty text. Without this test the
    // subtraction below would wrap around. With 33 bytes the ciphertext is the 5 bytes from offset
    // 12 and the tag starts at 17.
    if (sealed.size() < EnvelopeCipher::kNonceSize + EnvelopeCipher::kTagSize) {
        throw EnvelopeError("the sealed text is truncated");
    }
    const auto nonce = sealed.subspan(0, EnvelopeCipher::kNonceSize);
    const auto cipher = sealed.subspan(EnvelopeCipher::kNonceSize,
                                       sealed.size() - EnvelopeCipher::kNonceSize - EnvelopeCipher::kTagSize);
    const auto tag = sealed.subspan(sealed.size() - EnvelopeCipher::kTagSize);

    CipherCtxPtr ctx(EVP_CIPHER_CTX_new());
    int length = 0;
    // One set-up call: the nonce has GCM's default length.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.Bytes().data(), nonce.data()) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &length, aad.data(), static_cast<int>(aad.size())) != 1) {
        ERR_clear_error();
        throw EnvelopeError("AES-GCM could not be set up");
    }
    // What is decrypted into this string is unverified until the final call has compared the tag,
    // so it must not be used or returned earlier.
    std::string plain(cipher.size(), '\0');
    int written = 0;
    if (!cipher.empty() && EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &written,
                                             cipher.data(), static_cast<int>(cipher.size())) != 1) {
        ERR_clear_error();
        throw EnvelopeError("AES-GCM decryption failed");
    }
    // The control call takes a pointer to writable memory, so the tag is copied out of the const
    // input.
    std::array<std::uint8_t, EnvelopeCipher::kTagSize> expectedTag{};
    std::copy(tag.begin(), tag.end(), expectedTag.begin());
    int finalWritten = 0;
    // The expected tag has to be set before the final call, which does the comparison. A wrong
    // key, or a change to the nonce, ciphertext, tag or authenticated data, ends here, and the
    // decrypted bytes are wiped.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(expectedTag.size()),
                            expectedTag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + written, &finalWritten) != 1) {
        ERR_clear_error();
        OPENSSL_cleanse(plain.data(), plain.size());
        throw EnvelopeError("the sealed text failed its integrity check");
    }
    return plain;
}

// Never returns an empty vector, which is what lets OpenAnswer and OpenRequest read the format
// byte without a size check.
std::vector<std::uint8_t> DecodeSealed(std::string_view text) {
    auto bytes = engine::Base64::Decode(text);
    if (!bytes) {
        throw EnvelopeError("the sealed text is not Base64");
    }
    if (bytes->empty()) {
        throw EnvelopeError("the sealed text is empty");
    }
    return std::move(*bytes);
}

}  // namespace

// ---- SessionKey ----

SessionKey SessionKey::Generate() {
    SessionKey key;
    if (RAND_bytes(key._bytes.data(), static_cast<int>(key._bytes.size())) != 1) {
        ERR_clear_error();
        throw EnvelopeError("the random generator failed");
    }
    return key;
}

SessionKey SessionKey::FromBytes(std::span<const std::uint8_t> bytes) {
    // Only the exact size is accepted, so a short or long input is never padded or cut to fit.
    if (bytes.size() != kSize) {
        throw EnvelopeError("a session key has 32 bytes, not " + std::to_string(bytes.size()));
    }
    SessionKey key;
    std::copy(bytes.begin(), bytes.end(), key._bytes.begin());
    return key;
}

// Each object wipes its own bytes, so copies returned or stored by value are wiped when they end.
SessionKey::~SessionKey() { OPENSSL_cleanse(_bytes.data(), _bytes.size()); }

// ---- BackendPrivateKey ----

struct BackendPrivateKey::Impl {
    PkeyPtr key;
};

BackendPrivateKey BackendPrivateKey::FromPem(std::string_view pem) {
    auto bio = MemoryBio(pem);
    PkeyPtr key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    ERR_clear_error();
    if (!key) {
        throw EnvelopeError("the backend private key could not be read");
    }
    CheckRsaKey(key.get(), "the backend private key");
    auto impl = std::make_shared<Impl>();
    impl->key = std::move(key);
    return BackendPrivateKey(std::move(impl));
}

// Runs several independent key searches at once and keeps the first key found. The calling thread
// does one of them, so a count of 1 or less starts no extra thread. It throws only when no search
// produced a key.
BackendPrivateKey BackendPrivateKey::Generate(int bits, int primes, int searches) {
    if (bits < kMinimumRsaBits) {
        throw EnvelopeError("a backend key has at least 2048 bits");
    }
    if (primes < 2 || primes > 3) {
        throw EnvelopeError("a backend key has two or three primes");
    }
    // Every search stops as soon as one has found a key.
    std::atomic<bool> found{false};
    std::mutex mutex;
    PkeyPtr key;
    // The lambda captures the locals by reference, so every thread must be joined before this
    // function returns. Each search has its own context, and only `found` and `key` are shared.
    const auto search = [&] {
        PkeyCtxPtr ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_RSA, nullptr));
        EVP_PKEY* generated = nullptr;
        if (ctx && EVP_PKEY_keygen_init(ctx.get()) > 0 && EVP_PKEY_CTX_set_rsa_keygen_bits(ctx.get(), bits) > 0 &&
            EVP_PKEY_CTX_set_rsa_keygen_primes(ctx.get(), primes) > 0) {
            EVP_PKEY_CTX_set_app_data(ctx.get(), &found);
            // OpenSSL calls this during the search; returning 0 makes it give up, and 1 lets it go
            // on. The flag reaches the callback through the context's application data, since a
            // lambda converted to a function pointer cannot capture.
            EVP_PKEY_CTX_set_cb(ctx.get(), [](EVP_PKEY_CTX* c) {
                return static_cast<std::atomic<bool>*>(EVP_PKEY_CTX_get_app_data(c))->load() ? 0 : 1;
            });
            // A search that failed or was stopped counts as having no key.
            if (EVP_PKEY_keygen(ctx.get(), &generated) <= 0) generated = nullptr;
        }
        ERR_clear_error();
        PkeyPtr mine(generated);
        std::lock_guard lock(mutex);
        // Two searches may both finish before either sees the flag. The mutex lets one store its
        // key, and the other's is freed when `mine` goes out of scope.
        if (mine && !key) {
            key = std::move(mine);
            found = true;
        }
    };
    std::vector<std::thread> others;
    // Counting starts at 1 because the direct call below is one of the searches: 4 means three
    // threads plus this one.
    for (int i = 1; i < searches; ++i) others.emplace_back(search);
    search();
    // After the joins no other thread touches `key`, so it is read without the lock.
    for (auto& thread : others) thread.join();
    if (!key) {
        throw EnvelopeError("the backend key pair could not be generated");
    }
    auto impl = std::make_shared<Impl>();
    impl->key = std::move(key);
    return BackendPrivateKey(std::move(impl));
}

std::string BackendPrivateKey::PrivateKeyPem() const {
    BioPtr bio(BIO_new(BIO_s_mem()));
    // No cipher or passphrase is passed, so the PEM text holds the private key unencrypted.
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), _impl->key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        ERR_clear_error();
        throw EnvelopeError("the backend private key could not be written");
    }
    return BioText(bio.get());
}

std::string BackendPrivateKey::PublicKeyPem() const {
    BioPtr bio(BIO_new(BIO_s_mem()));
    // Writes the same PEM form that ReadPublicKey reads, so the result can be given to
    // WrapSessionKey.
    if (!bio || PEM_write_bio_PUBKEY(bio.get(), _impl->key.get()) != 1) {
        ERR_clear_error();
        throw EnvelopeError("the backend public key could not be written");
    }
    return BioText(bio.get());
}

// The size of the modulus in bytes, which is also the length of every RSA ciphertext for this key:
// 256 for 2048 bits.
std::size_t BackendPrivateKey::WrappedKeySize() const {
    return static_cast<std::size_t>(EVP_PKEY_get_size(_impl->key.get()));
}

// ---- EnvelopeCipher ----

namespace {

// The session key of a request, unwrapped with the backend's private key.
SessionKey UnwrapSessionKey(std::span<const std::uint8_t> wrapped, const BackendPrivateKey& privateKey) {
    EVP_PKEY* pkey = privateKey.Get().key.get();
    PkeyCtxPtr ctx(EVP_PKEY_CTX_new(pkey, nullptr));
    if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) <= 0) {
        ERR_clear_error();
        throw EnvelopeError("RSA decryption could not be set up");
    }
    SetOaep(ctx.get());
    std::vector<std::uint8_t> unwrapped(static_cast<std::size_t>(EVP_PKEY_get_size(pkey)));
    // `size` goes in as the room available and comes back as the length of the plain text, for
    // example 256 in and 32 out with a 2048-bit key.
    std::size_t size = unwrapped.size();
    const int result = EVP_PKEY_decrypt(ctx.get(), unwrapped.data(), &size, wrapped.data(), wrapped.size());
    ERR_clear_error();
    // A failed decryption and a result of the wrong length give the same error. The buffer is
    // wiped here as well as on success, because it may hold key bytes.
    if (result <= 0 || size != SessionKey::kSize) {
        OPENSSL_cleanse(unwrapped.data(), unwrapped.size());
        throw EnvelopeError("the session key could not be unwrapped");
    }
    auto key = SessionKey::FromBytes(std::span<const std::uint8_t>(unwrapped.data(), size));
    OPENSSL_cleanse(unwrapped.data(), unwrapped.size());
    return key;
}

}  // namespace

std::vector<std::uint8_t> EnvelopeCipher::WrapSessionKey(const SessionKey& key, std::string_view publicKeyPem) {
    auto publicKey = ReadPublicKey(publicKeyPem);
    PkeyCtxPtr ctx(EVP_PKEY_CTX_new(publicKey.get(), nullptr));
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) <= 0) {
        ERR_clear_error();
        throw EnvelopeError("RSA encryption could not be set up");
    }
    SetOaep(ctx.get());
    std::size_t size = 0;
    // With a null output this call only reports how much room is needed; the second call encrypts
    // and sets the real length. OAEP is randomised, so wrapping the same key twice gives different
    // bytes.
    if (EVP_PKEY_encrypt(ctx.get(), nullptr, &size, key.Bytes().data(), key.Bytes().size()) <= 0) {
        ERR_clear_error();
        throw EnvelopeError("the session key could not be wrapped");
    }
    std::vector<std::uint8_t> wrapped(size);
    if (EVP_PKEY_encrypt(ctx.get(), wrapped.data(), &size, key.Bytes().data(), key.Bytes().size()) <= 0) {
        ERR_clear_error();
        throw EnvelopeError("the session key could not be wrapped");
    }
    wrapped.resize(size);
    return wrapped;
}

std::string EnvelopeCipher::SealRequest(std::string_view plain, const SessionKey& key,
                                        std::span<const std::uint8_t> wrappedKey) {
    // The length must fit the two-byte field of the header, which ends at 65535.
    if (wrappedKey.empty() || wrappedKey.size() > 0xFFFF) {
        throw EnvelopeError("the wrapped session key has an impossible length");
    }
    std::vector<std::uint8_t> out;
    out.reserve(3 + wrappedKey.size() + kNonceSize + plain.size() + kTagSize);
    out.push_back(kRequestFormat);
    // The length is stored high byte first: 256 becomes 1 and 0, which OpenRequest reads back as
    // (1 << 8) | 0.
    out.push_back(static_cast<std::uint8_t>(wrappedKey.size() >> 8));
    out.push_back(static_cast<std::uint8_t>(wrappedKey.size() & 0xFF));
    out.insert(out.end(), wrappedKey.begin(), wrappedKey.end());
    // The header is a separate copy, so the authenticated bytes do not depend on `out`, which
    // GcmSeal extends.
    const std::vector<std::uint8_t> header(out.begin(), out.end());
    GcmSeal(plain, key, header, out);
    return engine::Base64::Encode(out);
}

std::string EnvelopeCipher::OpenAnswer(std::string_view text, const SessionKey& key) {
    const auto bytes = DecodeSealed(text);
    if (bytes[0] != kAnswerFormat) {
        throw EnvelopeError("the sealed text is not an answer of a known format (format byte " +
                            std::to_string(bytes[0]) + ")");
    }
    const std::span<const std::uint8_t> all(bytes);
    // The format byte is left out of the sealed part but authenticated, just as SealAnswer passed
    // it in.
    return GcmOpen(all.subspan(1), key, all.subspan(0, 1));
}

EnvelopeCipher::OpenedRequest EnvelopeCipher::OpenRequest(std::string_view text, const BackendPrivateKey& privateKey,
                                                          SessionKeyCache* cache) {
    const auto bytes = DecodeSealed(text);
    if (bytes[0] != kRequestFormat) {
        throw EnvelopeError("the sealed text is not a request of a known format (format byte " +
                            std::to_string(bytes[0]) + ")");
    }
    if (bytes.size() < 3) {
        throw EnvelopeError("the sealed text is truncated");
    }
    const std::size_t wrappedSize = (static_cast<std::size_t>(bytes[1]) << 8) | bytes[2];
    // An RSA ciphertext is as long as the modulus, so any other length cannot belong to this key
    // and is refused before the RSA step.
    if (wrappedSize != privateKey.WrappedKeySize()) {
        throw EnvelopeError("the wrapped session key does not fit the backend key");
    }
    // The smallest request for a 2048-bit key has 3 + 256 + 12 + 16 = 287 bytes, and the subspans
    // below rely on this check.
    if (bytes.size() < 3 + wrappedSize + kNonceSize + kTagSize) {
        throw EnvelopeError("the sealed text is truncated");
    }
    const std::span<const std::uint8_t> all(bytes);
    const auto wrapped = all.subspan(3, wrappedSize);

    // The cache is searched by the wrapped bytes, so a request that repeats an earlier wrapped key
    // can skip the RSA step. Without a cache, each request is unwrapped anew.
    std::optional<SessionKey> known = cache != nullptr ? cache->Find(wrapped) : std::nullopt;
    if (!known) {
        known = UnwrapSessionKey(wrapped, privateKey);
        if (cache != nullptr) cache->Add(wrapped, *known);
    }
    // The authenticated part covers the format byte, the length and the wrapped key, 259 bytes for
    // a 2048-bit key, so none of them can change without failing the tag check.
    auto plain = GcmOpen(all.subspan(3 + wrappedSize), *known, all.subspan(0, 3 + wrappedSize));
    return OpenedRequest{std::move(plain), *known};
}

std::string EnvelopeCipher::SealAnswer(std::string_view plain, const SessionKey& key) {
    std::vector<std::uint8_t> out;
    out.reserve(1 + kNonceSize + plain.size() + kTagSize);
    out.push_back(kAnswerFormat);
    // The one-byte header must equal the byte just written to `out`, because OpenAnswer
    // authenticates the byte it receives.
    const std::uint8_t header[1] = {kAnswerFormat};
    GcmSeal(plain, key, header, out);
    return engine::Base64::Encode(out);
}

}  // namespace trelvik
