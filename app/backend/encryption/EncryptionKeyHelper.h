#pragma once

// The key helper of an encryption handler: a three-stage text cipher that
// deciphers the handler's stored public-key text. It is built like the storage
// key helper: from a seed text and six numbers (four offsets into the seed, the
// key length and the vector length) two AES-CBC ciphers are cut out of the seed;
// a fixed derivation text encrypted with each of them yields, after skipping a
// fixed number of Base64 characters, the final key and vector. The final cipher
// is AES-CBC with PKCS#7 padding over standard Base64.
//
// It only obfuscates: anyone with the program can derive it. It guards nothing
// secret; the text it deciphers is a public key.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/backend/encryption/EnvelopeError.h"

namespace trelvik {

class EncryptionKeyHelper {
public:
    struct Seed {
        std::string_view keyMaterial;     // the seed text
        std::string_view derivationText;  // 50 ASCII characters
        int keySkip = 0;                  // Base64 characters skipped before the final key
        int vectorSkip = 0;               // ... before the final vector
    };

    // numbers: offsets of the first key, first vector, second key, second vector,
    // then the key length (16, 24 or 32) and the vector length (16).
    // Throws EnvelopeError when a slice falls outside the seed or a length is not
    // one AES accepts.
    EncryptionKeyHelper(const std::array<int, 6>& numbers, const Seed& seed);
    ~EncryptionKeyHelper();

    std::string Encipher(std::string_view plain) const;
    // Throws EnvelopeError for text that is not Base64 or does not decipher.
    std::string Decipher(std::string_view base64) const;

private:
    std::vector<unsigned char> _key;
    std::vector<unsigned char> _vector;
};

}  // namespace trelvik
