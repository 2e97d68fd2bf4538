#pragma once

// The development backend's key pair in its data folder. The pair is generated
// at the first start and never leaves the machine:
//   <data folder>/backend_private_key.pem   the private key (PKCS#8 PEM), 0600
//   <data folder>/backend_public_key.pem    its public half, the file a client
//                                           reads as its backend public key, 0600
// The data folder is created 0700.

#include <filesystem>

#include "app/backend/encryption/EnvelopeCipher.h"

namespace devbackend {

class DevKeyStore {
public:
    static constexpr const char* kPrivateKeyFileName = "backend_private_key.pem";
    static constexpr const char* kPublicKeyFileName = "backend_public_key.pem";
    // The default data folder of trelvik-devbackend, relative to the working folder.
    static constexpr const char* kDefaultDataDir = "./trelvik-devbackend-data";

    // The folder's key pair; at the first start a new one (RSA of `bits`, three
    // primes, searched on a few threads at once so a first launch does not wait
    // long for it) is generated and written. The public key file is rewritten
    // whenever it does not match the private key. A private key file that
    // cannot be read is an error (DevBackendError), never replaced.
    static trelvik::BackendPrivateKey LoadOrCreate(const std::filesystem::path& dataDir, int bits = 2048);

    static std::filesystem::path PrivateKeyFile(const std::filesystem::path& dataDir) {
        return dataDir / kPrivateKeyFileName;
    }
    static std::filesystem::path PublicKeyFile(const std::filesystem::path& dataDir) {
        return dataDir / kPublicKeyFileName;
    }
};

}  // namespace devbackend
