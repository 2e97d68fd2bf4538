#include "kits/attribution/AttributionKit.h"

#include <mutex>

#include "kits/common/MainThreadDelivery.h"

namespace kits {

void AttributionKit::Init(std::string developerKey, std::string appId, AttributionCallbacks callbacks) {
    initialized_ = true;
    started_ = false;  // a new receiver gets its own session
    developerKey_ = std::move(developerKey);
    appId_ = std::move(appId);
    callbacks_ = std::move(callbacks);
}

void AttributionKit::Start() {
    if (started_) return;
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
    DeliverOnMain(0, [callback = callbacks_.onConversionDataSuccess, data = std::move(conversionData)] {
        if (callback) callback(data);
    });
}

void AttributionKit::DeliverConversionFailure(std::string error) {
    DeliverOnMain(0, [callback = callbacks_.onConversionDataFail, error = std::move(error)] {
        if (callback) callback(error);
    });
}

namespace {
std::mutex gMutex;
std::shared_ptr<AttributionKit> gKit;
}  // namespace

AttributionKit& Attribution() {
    std::lock_guard lock(gMutex);
    if (!gKit) gKit = std::make_shared<AttributionKit>();
    return *gKit;
}

void InstallAttribution(std::shared_ptr<AttributionKit> kit) {
    std::lock_guard lock(gMutex);
    gKit = std::move(kit);
}

}  // namespace kits
