/*
 * Derives the storage cipher from key-material text and passes encryption and decryption on to it.
 * Derive normalises the text, cuts two intermediate key and vector pairs from it, encrypts one
 * fixed text with both and takes the final pair from the results. Data can be read back only with
 * a cipher derived to the same key and vector, so the order, offsets and reversals here must stay
 * as they are.
 */
#include "app/core/storage/EncryptionHelper.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "app/core/storage/StorageCipherError.h"

namespace trelvik {
namespace {

// Zeroes a temporary that held key bytes before it is released.
struct WipedString {
    std::string text;
    ~WipedString() {
        if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
    }
};

// The same asset gives the same bytes whatever line endings it was stored with:
// a text without any CR LF pair has every LF turned into CR LF.
void NormaliseLineEndings(std::string& text) {
    // One CR LF pair is enough to leave the text alone, so single LFs in a mixed text stay single.
    if (text.find("\r\n") != std::string::npos) return;
    std::string normalised;
    // Reserves the exact final size, so growth leaves no released copies of key bytes behind:
    // "a\nb" has 3 characters and 1 LF, giving 4.
    normalised.reserve(text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    for (char c : text) {
        if (c == '\n') normalised.push_back('\r');
        normalised.push_back(c);
    }
    // The swap hands this old buffer to a local that is released without wiping, so it is cleared
    // first.
    OPENSSL_cleanse(text.data(), text.size());
    text.swap(normalised);
}

std::string Slice(const std::string& bytes, std::size_t offset, std::size_t length) {
    // Subtracting avoids the overflow that offset + length could have. With 10 bytes, offset 8 and
    // length 4, 4 exceeds the 2 left and it throws, where substr would quietly return 2.
    if (offset > bytes.size() || length > bytes.size() - offset) {
        throw StorageCipherError(StorageCipherError::Cause::InvalidKeyMaterial, "keyMaterial",
                                 "too short for the derivation settings");
    }
    return bytes.substr(offset, length);
}

}  // namespace

EncryptionHelper::EncryptionHelper(std::string_view keyMaterial)
    : EncryptionHelper(keyMaterial, StorageCipherSettings::Parameters) {}

EncryptionHelper::EncryptionHelper(std::string_view keyMaterial, const StorageCipherParameters& parameters)
    : _encThree(Derive(keyMaterial, parameters)) {}

TR_Encryptor EncryptionHelper::Derive(std::string_view keyMaterial, const StorageCipherParameters& p) {
    if (!p.IsValid()) {
        throw StorageCipherError(StorageCipherError::Cause::InvalidKey, "parameters",
                                 "do not yield an AES key and a 16-byte vector");
    }
    using P = StorageCipherParameters;
    const std::size_t keyLength = p.KeyLength();
    const std::size_t ivLength = p.IvLength();

    WipedString material{std::string(keyMaterial)};
    NormaliseLineEndings(material.text);

    // First and second intermediate ciphers: keys read backwards, vectors forwards.
    WipedString firstKey{Slice(material.text, p.numbers[P::FirstKeyOffsetIndex], keyLength)};
    std::reverse(firstKey.text.begin(), firstKey.text.end());
    WipedString firstIv{Slice(material.text, p.numbers[P::FirstIvOffsetIndex], ivLength)};
    WipedString secondKey{Slice(material.text, p.numbers[P::SecondKeyOffsetIndex], keyLength)};
    std::reverse(secondKey.text.begin(), secondKey.text.end());
    WipedString secondIv{Slice(material.text, p.numbers[P::SecondIvOffsetIndex], ivLength)};

    const TR_Encryptor encOne(firstKey.text, firstIv.text);
    const TR_Encryptor encTwo(secondKey.text, secondIv.text);

    // The final key and vector are slices of the Base64 texts of the derivation text.
    WipedString keyText{encOne.Encrypt(p.derivationText)};
    WipedString ivText{encTwo.Encrypt(p.derivationText)};
    WipedString finalKey{keyText.text.substr(p.keySkip, keyLength)};
    WipedString finalIv{ivText.text.substr(p.ivSkip, ivLength)};
    return TR_Encryptor(finalKey.text, finalIv.text);
}

std::string EncryptionHelper::Encrypt(std::string_view plainText) const { return _encThree.Encrypt(plainText); }

std::string EncryptionHelper::Decrypt(std::string_view encrypted) const { return _encThree.Decrypt(encrypted); }

std::optional<std::string> EncryptionHelper::ReadKeyMaterialFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed read gives nullopt, while a readable empty file gives an empty string.
    if (in.bad()) return std::nullopt;
    return text;
}

}  // namespace trelvik
