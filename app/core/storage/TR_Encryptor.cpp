/*
 * Encrypts and decrypts short texts with OpenSSL's EVP interface, holding the key and vector as
 * byte vectors. Both directions check the arguments first, then set up a context of their own, run
 * update and final, and join the two output lengths. Every failure leaves through one helper that
 * throws StorageCipherError. The constructor accepts key and vector of any size; they are checked
 * on each call instead.
 */
#include "app/core/storage/TR_Encryptor.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <climits>
#include <memory>

#include "app/core/storage/StorageCipherError.h"
#include "engine/text/Base64.h"
#include "engine/text/Utf8.h"

namespace trelvik {
namespace {

using Cause = StorageCipherError::Cause;

// Frees the context on every way out, including when Fail throws.
struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const noexcept { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

constexpr std::size_t BlockSize = 16;

// OpenSSL keeps its errors in a per-thread queue. It is emptied before throwing so that a later,
// unrelated OpenSSL call does not find stale entries.
[[noreturn]] void Fail(Cause cause, const char* argument, const char* detail) {
    ERR_clear_error();
    throw StorageCipherError(cause, argument, detail);
}

// Returns null for any other size; CheckKeyAndIv relies on that to reject the key before a context
// is set up.
const EVP_CIPHER* CipherForKeySize(std::size_t size) {
    switch (size) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            return nullptr;
    }
}

}  // namespace

TR_Encryptor::TR_Encryptor(std::string_view key, std::string_view iv)
    : _ssKey(key.begin(), key.end()), _ssIv(iv.begin(), iv.end()) {}

TR_Encryptor::~TR_Encryptor() {
    Wipe();
}

// The old bytes are overwritten before the assignment, because the vectors may release their old
// storage without clearing it.
TR_Encryptor& TR_Encryptor::operator=(const TR_Encryptor& other) {
    if (this != &other) {
        Wipe();
        _ssKey = other._ssKey;
        _ssIv = other._ssIv;
    }
    return *this;
}

TR_Encryptor& TR_Encryptor::operator=(TR_Encryptor&& other) noexcept {
    if (this != &other) {
        Wipe();
        _ssKey = std::move(other._ssKey);
        _ssIv = std::move(other._ssIv);
        // Leaves the source plainly empty, so using it afterwards fails with EmptyArgument until
        // it is assigned again.
        other._ssKey.clear();
        other._ssIv.clear();
    }
    return *this;
}

// Zeroes the bytes but keeps the sizes, so a wiped key would still pass CheckKeyAndIv. Call it
// only where the vectors are replaced or destroyed next.
void TR_Encryptor::Wipe() noexcept {
    if (!_ssKey.empty()) OPENSSL_cleanse(_ssKey.data(), _ssKey.size());
    if (!_ssIv.empty()) OPENSSL_cleanse(_ssIv.data(), _ssIv.size());
}

// Emptiness is tested before size, so a missing key or vector is reported as EmptyArgument and not
// as InvalidKey.
void TR_Encryptor::CheckKeyAndIv() const {
    if (_ssKey.empty()) Fail(Cause::EmptyArgument, "key", "must not be empty");
    if (_ssIv.empty()) Fail(Cause::EmptyArgument, "iv", "must not be empty");
    if (CipherForKeySize(_ssKey.size()) == nullptr)
        Fail(Cause::InvalidKey, "key", "must be 16, 24 or 32 bytes");
    if (_ssIv.size() != BlockSize) Fail(Cause::InvalidKey, "iv", "must be 16 bytes");
}

std::string TR_Encryptor::Encrypt(std::string_view plainText) const {
    if (plainText.empty()) Fail(Cause::EmptyArgument, "plainText", "must not be empty");
    CheckKeyAndIv();
    if (!engine::IsValidUtf8(plainText)) Fail(Cause::InvalidText, "plainText", "is not UTF-8 text");
    // EVP lengths are int, and the padded output, up to one block longer than the text, must fit
    // in one as well.
    if (plainText.size() > static_cast<std::size_t>(INT_MAX) - BlockSize) {
        Fail(Cause::CipherFailure, "plainText", "is too long");
    }

    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), CipherForKeySize(_ssKey.size()), nullptr, _ssKey.data(),
                                   _ssIv.data()) != 1) {
        Fail(Cause::CipherFailure, "key", "cipher set-up failed");
    }
    // Padding adds 1 to 16 bytes, so one extra block is enough. For 20 bytes of text, update
    // writes 16 and final writes 16: 32 of the 36 bytes are used.
    std::vector<unsigned char> out(plainText.size() + BlockSize);
    int written = 0;
    int finalWritten = 0;
    if (EVP_EncryptUpdate(ctx.get(), out.data(), &written,
                          reinterpret_cast<const unsigned char*>(plainText.data()),
                          static_cast<int>(plainText.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + written, &finalWritten) != 1) {
        Fail(Cause::CipherFailure, "plainText", "encryption failed");
    }
    return engine::Base64::Encode(
        std::span<const std::uint8_t>(out.data(), static_cast<std::size_t>(written + finalWritten)));
}

std::string TR_Encryptor::Decrypt(std::string_view encrypted) const {
    if (encrypted.empty()) Fail(Cause::EmptyArgument, "encrypted", "must not be empty");
    CheckKeyAndIv();
    auto decoded = engine::Base64::Decode(encrypted);
    if (!decoded) Fail(Cause::InvalidBase64, "encrypted", "not a Base64 text");
    const std::vector<unsigned char> cipherText = std::move(*decoded);
    // CBC output with padding is at least one block and a multiple of 16, so 0 or 20 bytes cannot
    // come from Encrypt.
    if (cipherText.empty() || cipherText.size() % BlockSize != 0) {
        Fail(Cause::InvalidCiphertext, "encrypted", "is not a whole number of cipher blocks");
    }

    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), CipherForKeySize(_ssKey.size()), nullptr, _ssKey.data(),
                                   _ssIv.data()) != 1) {
        Fail(Cause::CipherFailure, "key", "cipher set-up failed");
    }
    std::vector<unsigned char> buffer(cipherText.size() + BlockSize);
    // Declared after the buffer, so it is destroyed first and clears the decrypted bytes while
    // they still exist, on return as well as on a throw.
    struct WipeOnExit {
        std::vector<unsigned char>& bytes;
        ~WipeOnExit() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
    } wipe{buffer};
    int written = 0;
    int finalWritten = 0;
    if (EVP_DecryptUpdate(ctx.get(), buffer.data(), &written, cipherText.data(),
                          static_cast<int>(cipherText.size())) != 1) {
        Fail(Cause::CipherFailure, "encrypted", "decryption failed");
    }
    // Update holds back the last block until final has checked and removed its padding, so a wrong
    // key usually shows up here.
    if (EVP_DecryptFinal_ex(ctx.get(), buffer.data() + written, &finalWritten) != 1) {
        Fail(Cause::InvalidCiphertext, "encrypted", "padding check failed under the current key");
    }
    const std::string_view plain(reinterpret_cast<const char*>(buffer.data()),
                                 static_cast<std::size_t>(written + finalWritten));
    // A wrong key can leave valid padding by chance; the bytes it yields are then tested as text.
    if (!engine::IsValidUtf8(plain)) Fail(Cause::InvalidText, "encrypted", "does not decrypt to UTF-8 text");
    return std::string(plain);
}

}  // namespace trelvik
