#pragma once

#include "app/backend/BaseEncryptionHandler.h"

namespace trelvik {

// The app's encryption handler: the key helper of ServerEncryptionSettings and
// the backend public key chosen there (the run's setting, else a built-in key,
// else the development backend's key file).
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
