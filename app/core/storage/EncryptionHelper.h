#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/storage/StorageCipherSettings.h"
#include "app/core/storage/TR_Encryptor.h"

namespace trelvik {

// Builds the storage cipher from the key-material text at run time and holds it.
// The derived key and vector exist only in memory and are never logged or written.
// This is obfuscation: anyone holding the app's files can derive the same key.
class EncryptionHelper {
public:
    // Derives the cipher with the build's settings (StorageCipherSettings::Parameters).
    explicit EncryptionHelper(std::string_view keyMaterial);
    // Derives the cipher with other settings (tests, tools).
    EncryptionHelper(std::string_view keyMaterial, const StorageCipherParameters& parameters);

    // The storage cipher; see TR_Encryptor for the errors.
    std::string Encrypt(std::string_view plainText) const;
    std::string Decrypt(std::string_view encrypted) const;

    // Reads a key-material file as it is stored (no line-ending or encoding
    // conversion); empty when the file cannot be read.
    static std::optional<std::string> ReadKeyMaterialFile(const std::filesystem::path& path);

private:
    static TR_Encryptor Derive(std::string_view keyMaterial, const StorageCipherParameters& parameters);

    TR_Encryptor _encThree;
};

}  // namespace trelvik
