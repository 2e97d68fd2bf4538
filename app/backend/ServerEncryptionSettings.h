#pragma once

// Settings of the request envelope: the backend's public key and the key helper
// that deciphers it. The built-in values are the development backend's; a build
// for another backend changes them here, and a run can point the app at another
// backend's public key (a PEM text or a PEM file) without rebuilding.
//
// The backend's public key is public: the key helper only obfuscates it. No
// secret of any kind belongs in this file.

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

    // The DEVELOPMENT backend's RSA public key (3072 bits, SubjectPublicKeyInfo PEM),
    // enciphered with the key helper above. Its private half belongs to the
    // development backend only (tools/devbackend/DevelopmentKeys.h).
    static constexpr std::string_view kBackendPublicKeyEnciphered =
        "RH7FoxzaSgtXEtOVp/apDmceh/JwiXmZrkUxeHFsTvJ5Kn9S8Ahh9rQN/BGO8E67HpwZeS+TvcdY7ZA8SR4dbw2Db6lf87ZNmyJH"
        "gHUZAMsui5fDFMwAByPYvbqwmpesvHBJswKPsO8oRNen87uJmNJnBAQq/QRkXMVDvFMYL3oDG8wboC0+VLKrXXC2xKiEidZmgodF"
        "25HQwmPJzLIevQ+/LheMlva93nJx1bnW46HoSHuPfvFykMkUIO2LjTON80n+apqkN32KAMZ+pLYZ29lckmlvheR6upW3lkLgWUTX"
        "4lYX9PiJ/wfmVYVIL+tEWm/5fhICNNZHATbn/gdU+O1/fvB9nk73ZORnb1nXzRz1aJzoT1VqBma5HLHyldlElrDia6ZGzSPLMb88"
        "e1GBG3UoibwDVe4ZNCC2tb9+GygQ98UfrkemKKbUqoyHHAy1c1SnR+trzaGqqtO/leHZxQq6PXckp6OKcdG2iX1QvX/+DjIG74KL"
        "dBMkgcgt6KheKCwOmKHwdO8yzUYSr7kjcj2OIkvLOrK93oH9erZNVUsbPP7DdwzK/gA1x7yJ+BePI+ehaTUpENYzX+OzRqNOZEQ3"
        "8884DhKMdrPCBRj4qlmihLwkk9VqQIbb/3oblLX1tpcw/1KLv3FVnaNsxZ5qLCJtO4caWLR0Cv+/c8FTKIcX+So4zafSsgWJ/L2u"
        "nNt5XX29C7fo+CnvF2sjsfSwxc/2LZJ34djKNiknYd+t16ZxLCdXTgJhCLVSnZoPDapQ1FRQPd8/Qz/33iG34MiVO8mKFO2KpfhN"
        "y/beOhyIlWoPFb6+Tdes2VjH1Dc3JxJktaGHZAbTFcTEdvw+BxxAnA==";

    // ---- run-time choice of the backend's public key ----

    // Use this PEM text instead of the built-in key.
    static void SetBackendPublicKeyPem(std::string pem);
    // Use the PEM file at this path instead of the built-in key (read at each use).
    static void SetBackendPublicKeyFile(std::string path);
    // Back to the built-in key.
    static void ClearBackendPublicKeyOverride();
    // The chosen PEM text, or none for the built-in key. Throws EnvelopeError when
    // the chosen file cannot be read.
    static std::optional<std::string> BackendPublicKeyOverride();
};

}  // namespace trelvik
