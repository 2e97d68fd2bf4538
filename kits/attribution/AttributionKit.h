#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kits {

// The receiver of the attribution kit's conversion callbacks. The kit calls
// them on the main thread.
struct AttributionCallbacks {
    // The install's conversion data, a JSON object as text.
    std::function<void(const std::string& conversionData)> onConversionDataSuccess;
    std::function<void(const std::string& error)> onConversionDataFail;
    std::function<void(const std::string& attributionData)> onAppOpenAttribution;
    std::function<void(const std::string& error)> onAppOpenAttributionFailure;
};

// The receiver of one invite-link request; called on the main thread.
struct InviteLinkCallbacks {
    std::function<void(const std::string& link)> onInviteLinkGenerated;
    std::function<void(const std::string& error)> onInviteLinkGeneratedFailure;
};

// Link parameters, in the order the app gives them.
using AttributionLinkParameters = std::vector<std::pair<std::string, std::string>>;

// An in-app event as the app sent it.
struct AttributionEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> values;
};

// One invite-link request as the app made it.
struct InviteLinkRequest {
    std::string oneLinkId;
    AttributionLinkParameters parameters;
};

// One attribute-and-open-store request as the app made it.
struct OpenStoreRequest {
    std::string appId;
    std::string campaign;
    AttributionLinkParameters parameters;
};

// The simulated install-attribution kit. It records what the app asks of it
// and, once started, answers with the conversion data it was told to give (or
// a failure), after a delay or never. It makes invite links from the
// parameters it is given, or fails them, as told.
class AttributionKit {
public:
    // ---- what the app calls
    void Init(std::string developerKey, std::string appId, AttributionCallbacks callbacks);
    void SetIsDebug(bool debug) { debug_ = debug; }
    void SetCustomerUserId(std::string id) { customerUserId_ = std::move(id); }
    void SetCollectAndroidId(bool collect) { collectAndroidId_ = collect; }
    // Starts the kit; the conversion answer follows as configured. Starting
    // again without a new Init does nothing.
    void Start();
    // The device's identifier at the attribution service.
    const std::string& GetAttributionId() const { return attributionId_; }
    // Taken at any time, also before Init.
    void SendEvent(std::string name, std::vector<std::pair<std::string, std::string>> values);
    // The template the next invite links are made from.
    void SetAppInviteOneLinkID(std::string oneLinkId) { oneLinkId_ = std::move(oneLinkId); }
    // Makes an invite link from the parameters; the answer goes to the receiver.
    void GenerateUserInviteLink(AttributionLinkParameters parameters, InviteLinkCallbacks receiver);
    // Attributes a cross-promotion install and makes the store link to open;
    // the link goes to the callback.
    void AttributeAndOpenStore(std::string appId, std::string campaign, AttributionLinkParameters parameters,
                               std::function<void(const std::string& link)> onOpenStoreLinkGenerated);

    // An impression of a cross-promoted app, recorded.
    void RecordCrossPromoteImpression(std::string appId, std::string campaign);
    // Store links: made (the default) or never answered.
    void WithholdStoreLinks(bool withhold = true) { withholdStoreLinks_ = withhold; }

    // ---- how it answers (tests and the runner)
    void SetAttributionId(std::string id) { attributionId_ = std::move(id); }
    // Once started, answer with this conversion data (a JSON object as text).
    void AnswerConversion(std::string conversionData, double delaySeconds = 0);
    // Once started, answer with a failure.
    void FailConversion(std::string error, double delaySeconds = 0);
    // Once started, never answer.
    void WithholdConversion();
    // Delivers an answer now (on the main thread, from the next frame), as
    // the service would after a withheld start.
    void DeliverConversion(std::string conversionData);
    void DeliverConversionFailure(std::string error);
    // Invite links: made (the default), failed with the error, or never answered.
    void AnswerInviteLinks(double delaySeconds = 0);
    void FailInviteLinks(std::string error, double delaySeconds = 0);
    void WithholdInviteLinks();
    // The link the kit makes: "https://trelvik.onelink.me/" + template id +
    // "?" + the parameters, each name and value percent-encoded.
    static std::string MakeInviteLink(const std::string& oneLinkId, const AttributionLinkParameters& parameters);

    // ---- what was asked
    bool IsInitialized() const { return initialized_; }
    bool IsStarted() const { return started_; }
    const std::string& DeveloperKey() const { return developerKey_; }
    const std::string& AppId() const { return appId_; }
    bool IsDebug() const { return debug_; }
    const std::string& CustomerUserId() const { return customerUserId_; }
    bool CollectsAndroidId() const { return collectAndroidId_; }
    const std::vector<AttributionEvent>& Events() const { return events_; }
    const std::vector<InviteLinkRequest>& InviteLinkRequests() const { return inviteRequests_; }
    const std::vector<OpenStoreRequest>& OpenStoreRequests() const { return openStoreRequests_; }
    // (app id, campaign) of each impression, in order.
    const std::vector<std::pair<std::string, std::string>>& CrossPromoteImpressions() const { return impressions_; }

private:
    enum class Answer { Conversion, Failure, None };

    bool initialized_ = false;
    bool started_ = false;
    bool debug_ = false;
    bool collectAndroidId_ = false;
    std::string developerKey_;
    std::string appId_;
    std::string customerUserId_;
    AttributionCallbacks callbacks_;
    std::vector<AttributionEvent> events_;
    std::string oneLinkId_;
    std::vector<InviteLinkRequest> inviteRequests_;
    std::vector<OpenStoreRequest> openStoreRequests_;
    std::vector<std::pair<std::string, std::string>> impressions_;
    bool withholdStoreLinks_ = false;

    std::string attributionId_ = "1700000000000-0000000000000000001";
    Answer answer_ = Answer::Conversion;
    std::string conversionData_ = R"({"af_status":"Organic","is_first_launch":true})";
    std::string error_;
    double delay_ = 0.5;

    Answer inviteAnswer_ = Answer::Conversion;
    std::string inviteError_;
    double inviteDelay_ = 0;
};

}  // namespace kits
