/*
 * Makes one RSA key per process and hands its public half to the client's encryption settings when
 * asked to.
 */
#include "tests/support/TestBackendKey.h"

#include "app/backend/ServerEncryptionSettings.h"

namespace trelvik::testsupport {

const BackendPrivateKey& TestBackendKey() {
    static const BackendPrivateKey key = BackendPrivateKey::Generate(2048);
    return key;
}

void UseTestBackendKeyInClient() { ServerEncryptionSettings::SetBackendPublicKeyPem(TestBackendKey().PublicKeyPem()); }

}  // namespace trelvik::testsupport
