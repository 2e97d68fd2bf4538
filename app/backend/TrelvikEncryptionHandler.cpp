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
    return BaseEncryptionHandler::BackendPublicKeyPem();
}

}  // namespace trelvik
