#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trelvik {

// AES-CBC with PKCS#7 padding over one key and initialisation vector; the cipher
// text travels as standard Base64. The key size follows the key's length (16, 24
// or 32 bytes); the vector must be 16 bytes. Texts are UTF-8.
//
// Every call runs its own cipher context, so an instance can be shared. Key and
// vector bytes are wiped from memory when the instance goes away. Errors raise
// StorageCipherError naming the argument and the cause; no message ever carries
// a text, key or vector.
class TR_Encryptor {
public:
    TR_Encryptor(std::string_view key, std::string_view iv);
    ~TR_Encryptor();

    TR_Encryptor(const TR_Encryptor&) = default;
    TR_Encryptor(TR_Encryptor&&) noexcept = default;
    TR_Encryptor& operator=(const TR_Encryptor& other);
    TR_Encryptor& operator=(TR_Encryptor&& other) noexcept;

    // Plain UTF-8 text in, Base64 out. Rejects an empty text ("plainText"), an
    // empty or ill-sized key ("key") or vector ("iv"), and text that is not UTF-8.
    std::string Encrypt(std::string_view plainText) const;

    // Base64 in, plain UTF-8 text out. Rejects an empty text ("encrypted"), an
    // empty or ill-sized key or vector, text that is not Base64, cipher text of a
    // wrong length or padding, and a result that is not UTF-8.
    std::string Decrypt(std::string_view encrypted) const;

private:
    void CheckKeyAndIv() const;
    void Wipe() noexcept;

    std::vector<unsigned char> _ssKey;
    std::vector<unsigned char> _ssIv;
};

}  // namespace trelvik
