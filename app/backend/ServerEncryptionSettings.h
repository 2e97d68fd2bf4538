#pragma once

// Settings of the request envelope: the backend's public key and the key helper
// that deciphers a built-in one.
//
// Which public key a run seals its requests for, first match wins:
//   1. the run's setting: a PEM text (SetBackendPublicKeyPem) or a PEM file
//      (SetBackendPublicKeyFile);
//   2. a key built into the program (kBackendPublicKeyEnciphered), enciphered
//      with the key helper; a build for a real backend puts that backend's key
//      there;
//   3. the local default: the development backend's public key file,
//      kDefaultBackendPublicKeyFile ("./trelvik-devbackend-data/backend_public_key.pem"),
//      which trelvik-devbackend writes into its data folder at first start.
// This source tree builds no key in, so a local run talks to the development
// backend it started (which hands its key over directly) or to the one whose
// data folder is ./trelvik-devbackend-data.
//
// The backend's public key is public: the key helper only obfuscates it. No
// secret of any kind belongs in this file, and no private key belongs in the app.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/backend/encryption/EncryptionKeyHelper.h"

namespace trelvik {

struct ServerEncryptionSettings {
    // The identifier under which the encryption component keeps the handler's session key.
    static constexpr std::string_view kEncryptionSecretKey = "Trelvik";

    // The key helper: offsets of the first key, first vector, second key and second
    // vector in the seed text, then the key and vector lengths.
    static constexpr std::array<int, 6> kKeyHelperNumbers = {3, 41, 66, 97, 32, 16};
    static constexpr std::string_view kKeyHelperSeedText =
        "IeDF60@KQnAWH#n!Rk_jj8EqHl~Qv#0wkaE6Xi.4ko_qsfIp6MMpcifckv#tf-Ru8k5jl1S_OeX4v+R#nx=Dwu9CSszNBW!=.*+xEQAMrRV;"
        "^wet2EoHCudZzrjeFJ@_";
    static constexpr std::string_view kKeyHelperDerivationText = "Trelvik/request-envelope/public-key/derivation/v01";
    static constexpr int kKeyHelperKeySkip = 9;
    static constexpr int kKeyHelperVectorSkip = 27;

    static EncryptionKeyHelper::Seed KeyHelperSeed() {
        return {kKeyHelperSeedText, kKeyHelperDerivationText, kKeyHelperKeySkip, kKeyHelperVectorSkip};
    }

    // The public key built into the program, enciphered with the key helper above;
    // empty: none is built in (see the order at the top of this file).
    static constexpr std::string_view kBackendPublicKeyEnciphered = "";

    // The local default: the public key file of the development backend, in its
    // default data folder, relative to the working folder.
    static constexpr std::string_view kDefaultBackendPublicKeyFile = "./trelvik-devbackend-data/backend_public_key.pem";

    // ---- run-time choice of the backend's public key ----

    // Use this PEM text.
    static void SetBackendPublicKeyPem(std::string pem);
    // Use the PEM file at this path (read at each use).
    static void SetBackendPublicKeyFile(std::string path);
    // Back to the built-in key, or the local default file without one.
    static void ClearBackendPublicKeyOverride();
    // The PEM text the run chose, or none when it chose nothing. Throws
    // EnvelopeError when the chosen file cannot be read.
    static std::optional<std::string> BackendPublicKeyOverride();
    // The text of a PEM file; throws EnvelopeError naming the file when it cannot be read.
    static std::string ReadBackendPublicKeyFile(const std::string& path);
};

}  // namespace trelvik
