#pragma once

#include <stdexcept>
#include <string>

namespace trelvik {

// Raised by the storage cipher. The message names the argument and the cause,
// never the text, key or vector involved.
class StorageCipherError : public std::runtime_error {
public:
    enum class Cause {
        EmptyArgument,      // plain text, encrypted text, key or vector is empty
        InvalidKey,         // key or vector has a length AES does not take
        InvalidText,        // plain or decrypted text is not valid UTF-8
        InvalidBase64,      // encrypted text is not standard Base64
        InvalidCiphertext,  // wrong block length or padding under the current key
        InvalidKeyMaterial, // key material too short for the derivation settings
        CipherFailure,      // the crypto library failed unexpectedly
    };

    StorageCipherError(Cause cause, std::string argument, const std::string& detail)
        : std::runtime_error(argument + ": " + detail), _cause(cause), _argument(std::move(argument)) {}

    Cause GetCause() const noexcept { return _cause; }
    // Name of the offending argument: "plainText", "encrypted", "key", "iv" or "keyMaterial".
    const std::string& Argument() const noexcept { return _argument; }

private:
    Cause _cause;
    std::string _argument;
};

}  // namespace trelvik
