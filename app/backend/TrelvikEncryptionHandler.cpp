#include "app/backend/TrelvikEncryptionHandler.h"

#include "app/backend/EnvelopeLog.h"
#include "app/backend/ServerEncryptionSettings.h"

namespace trelvik {

std::string TrelvikEncryptionHandler::PublicKey() const {
    return std::string(ServerEncryptionSettings::kBackendPublicKeyEnciphered);
}

std::array<int, 6> TrelvikEncryptionHandler::Numbers() const { return ServerEncryptionSettings::kKeyHelperNumbers; }

std::string TrelvikEncryptionHandler::EncryptionSecretKey() const {
    return std::string(ServerEncryptionSettings::kEncryptionSecretKey);
}

void TrelvikEncryptionHandler::Log(std::function<std::string()> message) const {
    EnvelopeLog::ToProduct(message);
}

EncryptionKeyHelper::Seed TrelvikEncryptionHandler::KeyHelperSeed() const {
    return ServerEncryptionSettings::KeyHelperSeed();
}

std::string TrelvikEncryptionHandler::BackendPublicKeyPem() {
    if (auto chosen = ServerEncryptionSettings::BackendPublicKeyOverride()) {
        return std::move(*chosen);
    }
    if (!PublicKey().empty()) {
        return BaseEncryptionHandler::BackendPublicKeyPem();
    }
    const std::string path(ServerEncryptionSettings::kDefaultBackendPublicKeyFile);
    try {
        return ServerEncryptionSettings::ReadBackendPublicKeyFile(path);
    } catch (const EnvelopeError&) {
        throw EnvelopeError("no backend public key is set and the development backend's key file " + path +
                            " could not be read (start trelvik-devbackend there once, or set the key)");
    }
}

}  // namespace trelvik
