#pragma once

#include <functional>
#include <string>

namespace trelvik {

// The face-verification component as the app sees it. The results come from
// the component's own thread; handlers are added and removed on the main
// thread.
class IFaceTecProvider {
public:
    using SuccessHandler = std::function<void(const std::string& sessionId, int userAccounts, int maxAccounts)>;
    using FailureHandler =
        std::function<void(const std::string& sessionId, const std::string& status, const std::string& message)>;

    virtual ~IFaceTecProvider() = default;

    // Each returns an id for the matching Remove.
    virtual int AddVerificationSuccess(SuccessHandler handler) = 0;
    virtual void RemoveVerificationSuccess(int id) = 0;
    virtual int AddVerificationFailed(FailureHandler handler) = 0;
    virtual void RemoveVerificationFailed(int id) = 0;
    // Starts the check and returns at once. Throws when the component cannot
    // be started.
    virtual void StartLivenessCheck(const std::string& uniqueId, const std::string& sessionToken,
                                    const std::string& checkUrl, const std::string& localization,
                                    const std::string& productionKey, const std::string& encryptionKey) = 0;
};

}  // namespace trelvik
