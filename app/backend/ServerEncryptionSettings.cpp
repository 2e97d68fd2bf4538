#include "app/backend/ServerEncryptionSettings.h"

#include <fstream>
#include <mutex>
#include <sstream>

namespace trelvik {

namespace {

struct Override {
    std::mutex mutex;
    std::optional<std::string> pem;
    std::optional<std::string> path;
};

Override& TheOverride() {
    static Override instance;
    return instance;
}

}  // namespace

void ServerEncryptionSettings::SetBackendPublicKeyPem(std::string pem) {
    auto& o = TheOverride();
    std::lock_guard lock(o.mutex);
    o.pem = std::move(pem);
    o.path.reset();
}

void ServerEncryptionSettings::SetBackendPublicKeyFile(std::string path) {
    auto& o = TheOverride();
    std::lock_guard lock(o.mutex);
    o.path = std::move(path);
    o.pem.reset();
}

void ServerEncryptionSettings::ClearBackendPublicKeyOverride() {
    auto& o = TheOverride();
    std::lock_guard lock(o.mutex);
    o.pem.reset();
    o.path.reset();
}

std::optional<std::string> ServerEncryptionSettings::BackendPublicKeyOverride() {
    auto& o = TheOverride();
    std::lock_guard lock(o.mutex);
    if (o.pem) {
        return o.pem;
    }
    if (o.path) {
        return ReadBackendPublicKeyFile(*o.path);
    }
    return std::nullopt;
}

std::string ServerEncryptionSettings::ReadBackendPublicKeyFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    if (!file || !(text << file.rdbuf())) {
        throw EnvelopeError("the backend public key file could not be read: " + path);
    }
    return text.str();
}

}  // namespace trelvik
