/*
 * Seals and opens text with a single AES-256-GCM pass in OpenSSL, and builds JSON payloads to feed
 * it. Both directions share one layout, 12 bytes of nonce, the ciphertext, then 16 bytes of tag,
 * so a sealed text is 28 bytes longer than its plain text.
 */
#include "bench/support/RawCrypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace benchsupport {

namespace {

// Lets unique_ptr free the OpenSSL context on every return path.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
constexpr int kNonce = 12;
constexpr int kTag = 16;

}  // namespace

std::string RawGcmSeal(std::string_view plain, const RawKey& key) {
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    // The full size is reserved at once so OpenSSL writes straight into the result: 100 plain
    // bytes give 128.
    std::string out(kNonce + plain.size() + kTag, '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    // A fresh nonce for every call, since GCM must not use one twice with the same key.
    RAND_bytes(bytes, kNonce);
    int n = 0;
    EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), bytes);
    EVP_EncryptUpdate(ctx.get(), bytes + kNonce, &n, reinterpret_cast<const unsigned char*>(plain.data()),
                      static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(ctx.get(), bytes + kNonce + n, &n);
    // The tag exists only after the final step.
    EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTag, bytes + kNonce + plain.size());
    return out;
}

std::string RawGcmOpen(std::string_view sealed, const RawKey& key) {
    // Guards the subtraction below, which would wrap around for fewer than 28 bytes.
    if (sealed.size() < kNonce + kTag) return {};
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    const auto* bytes = reinterpret_cast<const unsigned char*>(sealed.data());
    const std::size_t size = sealed.size() - kNonce - kTag;
    std::string plain(size, '\0');
    int n = 0;
    EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), bytes);
    EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &n, bytes + kNonce,
                      static_cast<int>(size));
    // The expected tag must be set before the final step, which compares it. The cast only
    // satisfies the call's signature; the bytes are read, not changed.
    EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTag, const_cast<unsigned char*>(bytes + kNonce + size));
    // Decrypted bytes are returned only after the tag has matched.
    if (EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + n, &n) != 1) return {};
    return plain;
}

nlohmann::json PayloadOfSize(std::size_t bytes) {
    nlohmann::json events = nlohmann::json::array();
    std::size_t size = 16;
    // Stops at the first event that reaches the target: for 256 the count runs 83, 151, 218, 286,
    // giving four events. A target of 16 or less gives an empty list.
    for (int i = 0; size < bytes; ++i) {
        nlohmann::json event = {{"id", i},
                                {"name", "event_" + std::to_string(i)},
                                {"amount", 0.25 * i},
                                {"email", "user" + std::to_string(i) + "@example.com"}};
        size += event.dump().size() + 1;
        events.push_back(std::move(event));
    }
    return {{"events", std::move(events)}};
}

}  // namespace benchsupport
