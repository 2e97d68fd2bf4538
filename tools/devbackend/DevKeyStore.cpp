/*
 * Loads an RSA key pair from a folder or makes and stores a new one, then brings the public key
 * file into line with it. The private file decides: the public one is derived from it, so a run
 * stopped between the two writes is repaired at the next start. The key size passed in matters
 * only when generating; a stored key is used whatever its size.
 */
#include "tools/devbackend/DevKeyStore.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <thread>

#include "app/backend/encryption/EnvelopeError.h"
#include "tools/devbackend/DevBackendError.h"
#include "tools/devbackend/DevFiles.h"

namespace devbackend {

trelvik::BackendPrivateKey DevKeyStore::LoadOrCreate(const std::filesystem::path& dataDir, int bits) {
    DevFiles::EnsurePrivateFolder(dataDir);
    const auto privateFile = PrivateKeyFile(dataDir);
    auto stored = DevFiles::Read(privateFile);

    std::optional<trelvik::BackendPrivateKey> key;
    if (stored) {
        try {
            key = trelvik::BackendPrivateKey::FromPem(*stored);
        } catch (const trelvik::EnvelopeError& e) {
            // The text holds the private key, so it is wiped before the string frees its memory.
            // OPENSSL_cleanse is used since a plain memset there could be optimized away.
            OPENSSL_cleanse(stored->data(), stored->size());
            throw DevBackendError("the private key " + privateFile.string() + " cannot be used (" + e.what() +
                                  "); move it away to generate a new key pair");
        }
        OPENSSL_cleanse(stored->data(), stored->size());
    } else {
        try {
            // hardware_concurrency may return 0 when the count is unknown, which becomes 1 here;
            // 16 becomes 4.
            const int searches = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
            key = trelvik::BackendPrivateKey::Generate(bits, 3, searches);
        } catch (const trelvik::EnvelopeError& e) {
            throw DevBackendError(std::string("no key pair could be generated: ") + e.what());
        }
        std::string pem = key->PrivateKeyPem();
        DevFiles::WriteAtomically(privateFile, pem);
        OPENSSL_cleanse(pem.data(), pem.size());
    }

    const auto publicFile = PublicKeyFile(dataDir);
    const std::string publicPem = key->PublicKeyPem();
    // A missing file reads as an empty optional, which also differs from the text and leads to a
    // write.
    if (DevFiles::Read(publicFile) != publicPem) {
        DevFiles::WriteAtomically(publicFile, publicPem);
    }
    return std::move(*key);
}

}  // namespace devbackend
