/*
 * Simulates install attribution: calls are recorded in members, and answers go out through
 * DeliverOnMain. Init stores the receiver and opens a session, and Start then queues at most one
 * conversion answer for it, chosen by answer_. Invite links follow the same pattern with their own
 * answer, error and delay, but need neither Init nor Start. Settings are read when a request is
 * made, so changing them later does not alter an answer already queued.
 */
#include "kits/attribution/AttributionKit.h"

#include <cstdio>

#include "kits/common/MainThreadDelivery.h"

namespace kits {

void AttributionKit::Init(std::string developerKey, std::string appId, AttributionCallbacks callbacks) {
    initialized_ = true;
    started_ = false;  // a new receiver gets its own session
    developerKey_ = std::move(developerKey);
    appId_ = std::move(appId);
    // An answer queued by an earlier Start holds its own copy of the old callback, so it still
    // goes to the old receiver.
    callbacks_ = std::move(callbacks);
}

void AttributionKit::Start() {
    if (started_) return;
    // Set even when the answer is withheld: choosing another answer afterwards and calling Start
    // again sends nothing until a new Init. DeliverConversion can still answer in that state.
    started_ = true;
    switch (answer_) {
        case Answer::Conversion:
            DeliverOnMain(delay_, [callback = callbacks_.onConversionDataSuccess, data = conversionData_] {
                if (callback) callback(data);
            });
            break;
        case Answer::Failure:
            DeliverOnMain(delay_, [callback = callbacks_.onConversionDataFail, error = error_] {
                if (callback) callback(error);
            });
            break;
        case Answer::None:
            break;
    }
}

void AttributionKit::SendEvent(std::string name, std::vector<std::pair<std::string, std::string>> values) {
    events_.push_back(AttributionEvent{std::move(name), std::move(values)});
}

void AttributionKit::AnswerConversion(std::string conversionData, double delaySeconds) {
    answer_ = Answer::Conversion;
    conversionData_ = std::move(conversionData);
    delay_ = delaySeconds;
}

void AttributionKit::FailConversion(std::string error, double delaySeconds) {
    answer_ = Answer::Failure;
    error_ = std::move(error);
    delay_ = delaySeconds;
}

void AttributionKit::WithholdConversion() {
    answer_ = Answer::None;
}

void AttributionKit::DeliverConversion(std::string conversionData) {
    // Looks at neither started_ nor answer_, so each call queues one more answer to the receiver
    // of the latest Init.
    DeliverOnMain(0, [callback = callbacks_.onConversionDataSuccess, data = std::move(conversionData)] {
        if (callback) callback(data);
    });
}

void AttributionKit::DeliverConversionFailure(std::string error) {
    DeliverOnMain(0, [callback = callbacks_.onConversionDataFail, error = std::move(error)] {
        if (callback) callback(error);
    });
}

void AttributionKit::AnswerInviteLinks(double delaySeconds) {
    inviteAnswer_ = Answer::Conversion;
    inviteDelay_ = delaySeconds;
}

void AttributionKit::FailInviteLinks(std::string error, double delaySeconds) {
    inviteAnswer_ = Answer::Failure;
    inviteError_ = std::move(error);
    inviteDelay_ = delaySeconds;
}

void AttributionKit::WithholdInviteLinks() {
    inviteAnswer_ = Answer::None;
}

namespace {
std::string PercentEncode(const std::string& text) {
    std::string encoded;
    // The unsigned type matters: where char is signed, a byte such as 0xC3 would be negative and
    // print as FFFFFFC3 instead of C3. UTF-8 text is escaped byte by byte, so "é" becomes
    // "%C3%A9".
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            encoded += static_cast<char>(c);
        } else {
            // Holds '%', two hex digits and the terminating null.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            encoded += escaped;
        }
    }
    return encoded;
}
}  // namespace

std::string AttributionKit::MakeInviteLink(const std::string& oneLinkId, const AttributionLinkParameters& parameters) {
    std::string link = "https://trelvik.onelink.me/" + PercentEncode(oneLinkId);
    // The '?' goes before the first parameter only: {a, 1} and {b, x y} give "?a=1&b=x%20y". An
    // empty list leaves the link without a '?'.
    char separator = '?';
    for (const auto& [name, value] : parameters) {
        link += separator + PercentEncode(name) + "=" + PercentEncode(value);
        separator = '&';
    }
    return link;
}

void AttributionKit::GenerateUserInviteLink(AttributionLinkParameters parameters, InviteLinkCallbacks receiver) {
    // The parameters are copied here because the link below is still built from them. The request
    // is recorded even if it then fails or is withheld.
    inviteRequests_.push_back(InviteLinkRequest{oneLinkId_, parameters});
    switch (inviteAnswer_) {
        case Answer::Conversion:
            DeliverOnMain(inviteDelay_, [callback = std::move(receiver.onInviteLinkGenerated),
                                         link = MakeInviteLink(oneLinkId_, parameters)] {
                if (callback) callback(link);
            });
            break;
        case Answer::Failure:
            DeliverOnMain(inviteDelay_,
                          [callback = std::move(receiver.onInviteLinkGeneratedFailure), error = inviteError_] {
                              if (callback) callback(error);
                          });
            break;
        case Answer::None:
            break;
    }
}

void AttributionKit::AttributeAndOpenStore(std::string appId, std::string campaign,
                                           AttributionLinkParameters parameters,
                                           std::function<void(const std::string& link)> onOpenStoreLinkGenerated) {
    // Built first, since the next line moves appId away. The campaign and parameters are recorded
    // but do not enter the link.
    std::string link = "https://play.google.com/store/apps/details?id=" + PercentEncode(appId);
    openStoreRequests_.push_back(OpenStoreRequest{std::move(appId), std::move(campaign), std::move(parameters)});
    if (withholdStoreLinks_) return;
    // Shares the delay of the invite links, though not their failure or withhold settings.
    DeliverOnMain(inviteDelay_, [callback = std::move(onOpenStoreLinkGenerated), link = std::move(link)] {
        if (callback) callback(link);
    });
}

void AttributionKit::RecordCrossPromoteImpression(std::string appId, std::string campaign) {
    impressions_.emplace_back(std::move(appId), std::move(campaign));
}

}  // namespace kits
