#pragma once

// The backend key pair of a test process: generated on first use and kept for
// the rest of the process, so tests never need a committed key and stay fast.

#include "app/backend/encryption/EnvelopeCipher.h"

namespace trelvik::testsupport {

// The process's key pair (RSA 2048).
const BackendPrivateKey& TestBackendKey();

// Points the client at the test key's public half (ServerEncryptionSettings).
void UseTestBackendKeyInClient();

}  // namespace trelvik::testsupport
