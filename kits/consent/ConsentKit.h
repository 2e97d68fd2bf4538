#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kits {

// How the user leaves a consent layer.
enum class ConsentInteraction { AcceptAll, DenyAll, Granular, NoInteraction };

// The legal framework the kit applies to this user.
enum class ConsentLegalVariant { Default, Ccpa, Tcf };

struct ConsentReadyStatus {
    bool shouldCollectConsent = true;
    ConsentLegalVariant variant = ConsentLegalVariant::Default;
};

struct ConsentTcfPurpose {
    int id = 0;
    std::optional<bool> consent;
    std::optional<bool> legitimateInterestConsent;
};

struct ConsentTcfData {
    // None: the data carries no purpose list.
    std::optional<std::vector<ConsentTcfPurpose>> purposes;
};

// How the simulated user answers the kit's layers: Close leaves a layer
// without an interaction (the kit reports NoInteraction), None leaves it open.
enum class ConsentAnswer { Accept, Refuse, Granular, Close, None };

// The simulated consent-management kit: it initialises (or fails) as told,
// shows its layers to a simulated user who answers as configured, and records
// what the app asked. Callbacks come on the main thread unless the kit is told
// to answer from a thread of its own; a kit that is already initialised in
// this process reports ready at once.
class ConsentKit : public std::enable_shared_from_this<ConsentKit> {
public:
    using ReadyCallback = std::function<void(ConsentReadyStatus status)>;
    using ErrorCallback = std::function<void(const std::string& error)>;
    using InteractionCallback = std::function<void(ConsentInteraction interaction)>;

    // ---- what the app calls
    void SetRulesetId(std::string id) { rulesetId_ = std::move(id); }
    void Initialize(ReadyCallback onReady, ErrorCallback onError);
    void ShowFirstLayer(InteractionCallback onInteraction);
    void ShowSecondLayer(InteractionCallback onInteraction);
    // None when the kit has no TCF data.
    std::optional<ConsentTcfData> GetTcfData() const { return tcfData_; }
    void ClearUserSession();

    // ---- how it answers (tests and the runner)
    void SetAnswer(ConsentAnswer answer) { answer_ = answer; }
    // Seconds the simulated user takes to answer a layer.
    void SetAnswerDelay(double seconds) { answerDelay_ = seconds; }
    void SetInitializeDelay(double seconds) { initializeDelay_ = seconds; }
    // Initialisation fails with this error; none: it succeeds.
    void SetInitializeError(std::optional<std::string> error) { initializeError_ = std::move(error); }
    // Initialisation is taken but never answered.
    void SetWithholdInitialize(bool withhold) { withholdInitialize_ = withhold; }
    // Initialize throws at once (a broken kit).
    void SetThrowOnInitialize(bool fail) { throwOnInitialize_ = fail; }
    // Whether the kit reports that consent should be collected. By default it
    // does until the simulated user has answered a layer in this process.
    void SetShouldCollectConsent(std::optional<bool> shouldCollect) { shouldCollect_ = shouldCollect; }
    void SetLegalVariant(ConsentLegalVariant variant) { variant_ = variant; }
    void SetTcfData(std::optional<ConsentTcfData> data) { tcfData_ = std::move(data); }
    // The initialisation answers and the layers' interactions are called from
    // a thread of the kit's own (when due, the main thread waits for it).
    void SetAnswerFromOwnThread(bool ownThread) { ownThread_ = ownThread; }

    // ---- what was asked
    bool IsReady() const { return ready_; }
    const std::string& RulesetId() const { return rulesetId_; }
    int InitializeCalls() const { return initializeCalls_; }
    int FirstLayerShown() const { return firstLayerShown_; }
    int SecondLayerShown() const { return secondLayerShown_; }
    int ClearUserSessionCalls() const { return clearSessionCalls_; }

private:
    ConsentReadyStatus Status() const;
    void ShowLayer(InteractionCallback onInteraction);

    std::string rulesetId_;
    bool ready_ = false;
    bool answered_ = false;
    int initializeCalls_ = 0;
    int firstLayerShown_ = 0;
    int secondLayerShown_ = 0;
    int clearSessionCalls_ = 0;

    ConsentAnswer answer_ = ConsentAnswer::Accept;
    double answerDelay_ = 1.0;
    double initializeDelay_ = 0;
    std::optional<std::string> initializeError_;
    bool withholdInitialize_ = false;
    bool throwOnInitialize_ = false;
    std::optional<bool> shouldCollect_;
    ConsentLegalVariant variant_ = ConsentLegalVariant::Default;
    std::optional<ConsentTcfData> tcfData_;
    bool ownThread_ = false;
};

// The process-wide consent kit: the one installed last, or a default one.
ConsentKit& Consent();
void InstallConsent(std::shared_ptr<ConsentKit> kit);

}  // namespace kits
