#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "app/backend/ServerEncryption.h"
#include "app/cashout/IFaceTecProvider.h"
#include "kits/facetec/FaceTecKit.h"

namespace trelvik {

// The face-verification component reached through the phone's bridge (the
// face-verification kit). Its callback object ("com.trelvik.facetec.FaceTecCallback")
// hands the results to the handlers on the component's thread, and wraps and
// unwraps the component's check request in the backend envelope without a
// log line of its content: the request carries the face scan. The payload
// stamp (time and user ids) is taken on the main thread when the check
// starts; the byte counts are logged on the main thread.
class FaceTecAndroidProvider : public IFaceTecProvider {
public:
    static constexpr const char* FACE_TEC_CALLBACK_CLASS = "com.trelvik.facetec.FaceTecCallback";
    static constexpr const char* kComponentClass = "com.trelvik.facetec.TrelvikFaceTec";
    static constexpr const char* kActivity = "com.trelvik.app.MainActivity";

    FaceTecAndroidProvider();

    int AddVerificationSuccess(SuccessHandler handler) override;
    void RemoveVerificationSuccess(int id) override;
    int AddVerificationFailed(FailureHandler handler) override;
    void RemoveVerificationFailed(int id) override;
    void StartLivenessCheck(const std::string& uniqueId, const std::string& sessionToken, const std::string& checkUrl,
                            const std::string& localization, const std::string& productionKey,
                            const std::string& encryptionKey) override;

    class FaceTecCallback;

private:
    // Shared with the callback objects, which may outlive the provider.
    struct Handlers {
        std::mutex mutex;
        int nextId = 1;
        std::map<int, SuccessHandler> success;
        std::map<int, FailureHandler> failed;
    };
    std::shared_ptr<Handlers> _handlers = std::make_shared<Handlers>();
};

class FaceTecAndroidProvider::FaceTecCallback : public kits::FaceTecCallback {
public:
    FaceTecCallback(std::shared_ptr<Handlers> handlers, PayloadStamp stamp, std::string url);

    void OnSuccess(const std::string& sessionId, int userAccounts, int maxAccounts) override;
    void OnFailed(const std::string& sessionId, const std::string& status, const std::string& message) override;
    std::string EncryptMessage(const std::string& json) override;
    std::string DecryptMessage(const std::string& body) override;

private:
    std::shared_ptr<Handlers> _handlers;
    const PayloadStamp _stamp;
    const std::string _url;
};

}  // namespace trelvik
