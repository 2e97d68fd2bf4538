#pragma once

#include "app/backend/BaseEncryptionHandler.h"

namespace trelvik {

// The app's encryption handler: the development backend's public key and key
// helper from ServerEncryptionSettings, unless a run chose another public key.
class TrelvikEncryptionHandler : public BaseEncryptionHandler<TrelvikEncryptionHandler> {
public:
    std::string PublicKey() const override;
    std::array<int, 6> Numbers() const override;
    std::string EncryptionSecretKey() const override;
    void Log(std::function<std::string()> message) const override;

protected:
    EncryptionKeyHelper::Seed KeyHelperSeed() const override;
    std::string BackendPublicKeyPem() override;

private:
    friend class BaseEncryptionHandler<TrelvikEncryptionHandler>;
    TrelvikEncryptionHandler() = default;
};

}  // namespace trelvik
