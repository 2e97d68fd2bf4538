/*
 * Records the settings the app passes and answers video requests through DeliverOnMain after a set
 * delay. LoadVideoAd fixes the outcome at the moment of the request, from state read under the
 * mutex, so Initialize and the scripted answer must come before it. The getters return copies
 * taken under the same mutex.
 */
#include "kits/prebid/PreBidKit.h"

#include <utility>

#include "kits/common/MainThreadDelivery.h"

namespace kits {

void SimulatedPreBidKit::Initialize(std::string appId) {
    std::lock_guard lock(_mutex);
    _appId = std::move(appId);
    // Tests the member because appId has been moved from. An empty id also undoes an earlier
    // initialisation.
    _initialized = !_appId.empty();
}
bool SimulatedPreBidKit::IsInitialized() const {
    std::lock_guard lock(_mutex);
    return _initialized;
}
void SimulatedPreBidKit::SetMraidPolicy(std::string policy) {
    std::lock_guard lock(_mutex);
    _mraidPolicy = std::move(policy);
}
void SimulatedPreBidKit::SetMraidSupportedVersions(std::vector<std::string> versions) {
    std::lock_guard lock(_mutex);
    _mraidVersions = std::move(versions);
}
void SimulatedPreBidKit::SetAdNetworkInfo(std::string network) {
    std::lock_guard lock(_mutex);
    _network = std::move(network);
}
void SimulatedPreBidKit::SetUseGeoLocation(bool use) {
    std::lock_guard lock(_mutex);
    _geoLocation = use;
}

void SimulatedPreBidKit::LoadVideoAd(int width, int height, std::string slotId, SuccessCallback onSuccess,
                                     FailureCallback onFailure) {
    bool fail = false;
    PreBidError error;
    double delay = 0;
    {
        std::lock_guard lock(_mutex);
        // Recorded before the outcome is known, so refused requests are listed too.
        _requests.push_back({width, height, slotId});
        // Missing initialisation outranks the script: the request fails even after AnswerWith, and
        // with code -1 even after FailWith.
        fail = _fail || !_initialized;
        error = _initialized ? _error : PreBidError{-1, "the pre-bid kit is not initialised"};
        delay = _delay;
    }
    if (fail) {
        DeliverOnMain(delay, [onFailure = std::move(onFailure), error] {
            if (onFailure) onFailure(error);
        });
        return;
    }
    // The callback runs later, outside the lock, so it may call this kit again. A slot "a1" gets
    // the token "prebid-a1".
    DeliverOnMain(delay, [onSuccess = std::move(onSuccess), slotId] {
        if (onSuccess) onSuccess({slotId, "prebid-" + slotId});
    });
}

void SimulatedPreBidKit::AnswerWith(double delaySeconds) {
    std::lock_guard lock(_mutex);
    _fail = false;
    _delay = delaySeconds;
}
// Stays in force for all later requests until AnswerWith, not just for the next one.
void SimulatedPreBidKit::FailWith(PreBidError error, double delaySeconds) {
    std::lock_guard lock(_mutex);
    _fail = true;
    _error = std::move(error);
    _delay = delaySeconds;
}

std::string SimulatedPreBidKit::AppId() const {
    std::lock_guard lock(_mutex);
    return _appId;
}
std::string SimulatedPreBidKit::MraidPolicy() const {
    std::lock_guard lock(_mutex);
    return _mraidPolicy;
}
std::vector<std::string> SimulatedPreBidKit::MraidVersions() const {
    std::lock_guard lock(_mutex);
    return _mraidVersions;
}
std::string SimulatedPreBidKit::AdNetwork() const {
    std::lock_guard lock(_mutex);
    return _network;
}
bool SimulatedPreBidKit::UsesGeoLocation() const {
    std::lock_guard lock(_mutex);
    return _geoLocation;
}
std::vector<SimulatedPreBidKit::VideoRequest> SimulatedPreBidKit::VideoRequests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

}  // namespace kits
