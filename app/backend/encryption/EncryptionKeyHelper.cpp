/*
 * Enciphers and deciphers short texts with AES-CBC and Base64, using a key and vector that the
 * constructor computes once from a seed. The constructor cuts two key and vector pairs out of the
 * seed, and Derive turns each pair into one of the two final values. After that the object does
 * not change, and CbcRun does the cipher work for the derivation as well as for both public
 * methods.
 */
#include "app/backend/encryption/EncryptionKeyHelper.h"

#include <algorithm>
#include <memory>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include "engine/text/Base64.h"

namespace trelvik {

namespace {

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* p) const { EVP_CIPHER_CTX_free(p); }
};
using CipherCtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

// Null marks a length AES does not have; the constructor uses this to refuse bad key lengths
// before any cipher runs.
const EVP_CIPHER* CbcFor(std::size_t keyLength) {
    switch (keyLength) {
        case 16: return EVP_aes_128_cbc();
        case 24: return EVP_aes_192_cbc();
        case 32: return EVP_aes_256_cbc();
        default: return nullptr;
    }
}

// Runs one complete CBC pass in either direction. The vector must hold 16 bytes, because OpenSSL
// reads a full block from it without knowing its size; the constructor ensures that.
std::vector<unsigned char> CbcRun(bool encrypt, const std::vector<unsigned char>& key,
                                  const std::vector<unsigned char>& vector, const unsigned char* in,
                                  std::size_t inLength) {
    CipherCtxPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), CbcFor(key.size()), nullptr, key.data(), vector.data(),
                                  encrypt ? 1 : 0) != 1) {
        ERR_clear_error();
        throw EnvelopeError("the key helper's cipher could not be set up");
    }
    // PKCS#7 padding adds 1 to 16 bytes, so one spare block is enough: 50 bytes become 64, and 16
    // bytes become 32.
    std::vector<unsigned char> out(inLength + 16);
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, in, static_cast<int>(inLength)) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + written, &finalWritten) != 1) {
        ERR_clear_error();
        // A failed decipher may already have written plain text here, so it is wiped before the
        // throw.
        OPENSSL_cleanse(out.data(), out.size());
        throw EnvelopeError(encrypt ? "the key helper could not encipher" : "the key helper could not decipher");
    }
    // The buffer is cut to the bytes really written, which after deciphering also leaves out the
    // padding.
    out.resize(static_cast<std::size_t>(written + finalWritten));
    return out;
}

std::vector<unsigned char> Slice(const std::string& bytes, int offset, int length, bool reversed) {
    // The signs are checked first, so the casts to size_t cannot turn a negative number into a
    // huge one. Offset 10 with length 32 needs a seed of at least 42 bytes.
    if (offset < 0 || length <= 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(length) > bytes.size()) {
        throw EnvelopeError("the key helper's numbers do not fit its seed text");
    }
    std::vector<unsigned char> out(bytes.begin() + offset, bytes.begin() + offset + length);
    // Key slices are used back to front while vector slices keep their order; changing either
    // gives a different final key and vector.
    if (reversed) {
        std::reverse(out.begin(), out.end());
    }
    return out;
}

std::vector<unsigned char> Derive(const std::vector<unsigned char>& key, const std::vector<unsigned char>& vector,
                                  std::string_view derivationText, int skip, int length) {
    const auto sealed = CbcRun(true, key, vector, reinterpret_cast<const unsigned char*>(derivationText.data()),
                               derivationText.size());
    const std::string text = engine::Base64::Encode(std::span<const std::uint8_t>(sealed.data(), sealed.size()));
    // The result is made of Base64 characters themselves, not of decoded bytes. A text of 50 bytes
    // seals to 64, which padded Base64 writes as 88 characters, so a 32-byte key allows a skip of
    // 0 to 56.
    if (skip < 0 || static_cast<std::size_t>(skip) + static_cast<std::size_t>(length) > text.size()) {
        throw EnvelopeError("the key helper's skip counts do not fit its derivation text");
    }
    return std::vector<unsigned char>(text.begin() + skip, text.begin() + skip + length);
}

}  // namespace

EncryptionKeyHelper::EncryptionKeyHelper(const std::array<int, 6>& numbers, const Seed& seed) {
    const int keyLength = numbers[4];
    const int vectorLength = numbers[5];
    // Zero and negative key lengths both become 0, which CbcFor refuses. The vector is 16 bytes
    // for every key length because it matches the AES block.
    if (CbcFor(static_cast<std::size_t>(keyLength > 0 ? keyLength : 0)) == nullptr || vectorLength != 16) {
        throw EnvelopeError("the key helper needs a key of 16, 24 or 32 bytes and a vector of 16");
    }
    // The same seed gives the same bytes whatever line endings it was stored with.
    std::string material(seed.keyMaterial);
    // A seed without any CRLF gets a carriage return before each line feed, so the offsets count a
    // line end as two characters: "a\nb" grows from 3 to 4, and b moves from offset 2 to 3.
    if (material.find("\r\n") == std::string::npos) {
        std::string normalised;
        normalised.reserve(material.size());
        for (char c : material) {
            if (c == '\n') {
                normalised += '\r';
            }
            normalised += c;
        }
        material = std::move(normalised);
    }
    const auto firstKey = Slice(material, numbers[0], keyLength, true);
    const auto firstVector = Slice(material, numbers[1], vectorLength, false);
    const auto secondKey = Slice(material, numbers[2], keyLength, true);
    const auto secondVector = Slice(material, numbers[3], vectorLength, false);
    // Both calls encrypt the same derivation text; the slices and the skip count are what make the
    // key and the vector differ.
    _key = Derive(firstKey, firstVector, seed.derivationText, seed.keySkip, keyLength);
    _vector = Derive(secondKey, secondVector, seed.derivationText, seed.vectorSkip, vectorLength);
}

EncryptionKeyHelper::~EncryptionKeyHelper() {
    OPENSSL_cleanse(_key.data(), _key.size());
    OPENSSL_cleanse(_vector.data(), _vector.size());
}

std::string EncryptionKeyHelper::Encipher(std::string_view plain) const {
    const auto sealed = CbcRun(true, _key, _vector, reinterpret_cast<const unsigned char*>(plain.data()), plain.size());
    return engine::Base64::Encode(std::span<const std::uint8_t>(sealed.data(), sealed.size()));
}

std::string EncryptionKeyHelper::Decipher(std::string_view base64) const {
    const auto bytes = engine::Base64::Decode(base64);
    // Even an empty text enciphers to one full block of padding, so empty input cannot have come
    // from Encipher and is refused.
    if (!bytes || bytes->empty()) {
        throw EnvelopeError("the key helper's text is not Base64");
    }
    const auto plain = CbcRun(false, _key, _vector, bytes->data(), bytes->size());
    return std::string(plain.begin(), plain.end());
}

}  // namespace trelvik
