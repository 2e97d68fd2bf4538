#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "app/core/lifecycle/Singleton.h"
#include "app/core/utils/SupportedLanguage.h"
#include "app/records/backend/BackendEnums.h"
#include "engine/scene/Ref.h"

namespace trelvik {

class IFaceTecProvider;
class UIGenericPopupState;
class UIStateBase;

// The identity verification before a payout: the consent screen the first
// time, then a liveness check in the face-verification component, and its
// result turned into the cashout's continuation, a warning, an error popup,
// the support offer or the ban screen.
//
// Threads: the component reports from its own thread. Each result claims the
// running check once (FaceTecStarted.exchange(false)), so a late success and
// the cancellation a focus gain declares can never both go on; whatever
// follows the claim (analytics, funnel steps, the UI) runs on the main thread
// through Dispatcher.
class FaceTec : public Singleton<FaceTec> {
public:
    // A check is running in the component; Server starts no data refresh meanwhile.
    static inline std::atomic<bool> FaceTecStarted{false};

    static constexpr const char* kCheckPath = "/user/facetec/check";
    static constexpr const char* kCancelledStatus = "User Cancellation or Timeout";
    static constexpr const char* kCancelledMessage = "Early Exit - No FaceScan to handle";

    // ---- designer data
    UIStateBase* _verificationState = nullptr;
    UIGenericPopupState* _genericPopupState = nullptr;
    UIStateBase* _verificationSupportState = nullptr;

    using Completion = std::function<void()>;

    // Begins the verification of the current cashout; the completion is
    // called (on the main thread) once the check has passed.
    void StartVerification(const std::string& provider, const std::string& providerName, PayoutOptionType type,
                           const std::string& coins, Completion onComplete);
    // Asks for a session token and starts the check.
    void StartLivenessCheck(const std::string& provider, const std::string& providerName, PayoutOptionType type,
                            const std::string& coins);
    void ShowVerificationSupportScreen();

    // The component's results; any thread.
    void VerificationCompleted(const std::string& sessionId, int userAccounts, int maxAccounts);
    void VerificationFailed(const std::string& sessionId, const std::string& status, const std::string& message);

    // Counts a failed or cancelled check; opens the support offer (and says
    // so) on every n-th of them when support is active.
    bool CheckRetries();
    int RetriesCount() const { return _retriesCount; }

    // The component's language: "fr", "de", "pt", "es", else "en".
    static std::string LocalizationCode(SupportedLanguage language);
    // A deciphered key with its escaped line breaks ("\r\n", then "\n") made real.
    static std::string UnescapeLineBreaks(std::string key);

    // The component used from now on (tests); made on first use otherwise.
    void SetProvider(std::shared_ptr<IFaceTecProvider> provider);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    IFaceTecProvider& Provider();
    void OnSessionToken(const std::string& token, const std::string& provider, const std::string& providerName,
                        PayoutOptionType type, const std::string& coins);
    void SucceededOnMain(const std::string& sessionId, int userAccounts, int maxAccounts);
    void FailedOnMain(const std::string& sessionId, const std::string& status, const std::string& message);
    void ShowPopup(const std::string& infoKey, std::string overrideText, std::function<void()> onClose);
    void CallCompletionNextFrame();
    // The cashout process's overlay, closed only while it is the active state.
    static void CloseLoadingIfActive();
    static void GoBack();
    void Unsubscribe();

    int _retriesCount = 0;
    Completion _verificationCompleted;
    std::shared_ptr<IFaceTecProvider> _provider;
    int _successId = 0;
    int _failedId = 0;
    // Read by the component's thread; set in Awake only.
    engine::Ref<FaceTec> _self;
};

}  // namespace trelvik
