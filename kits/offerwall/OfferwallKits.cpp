/*
 * Plays an offer wall in memory: connecting, requesting and showing content change flags and raise
 * their events within the call, unless a hold keeps the connect or the content back until Release.
 * Content turns ready only once connected, and a show uses that readiness up.
 */
#include "kits/offerwall/OfferwallKits.h"

namespace kits {

void OfferwallKit::Connect() {
    _connects.push_back({});
    Connected();
}

void OfferwallKit::Connect(const std::string& appToken, const std::map<std::string, std::string>& options) {
    _connects.push_back({false, appToken, options});
    Connected();
}

void OfferwallKit::Connected() {
    if (_holdConnect) {
        _connectPending = true;
        return;
    }
    _connected = true;
    OnConnectSuccess.Raise();
}

std::shared_ptr<OfferwallPlacement> OfferwallKit::CreatePlacement(const std::string& name) {
    auto placement = std::make_shared<OfferwallPlacement>();
    placement->name = name;
    _placements.push_back(placement);
    return placement;
}

void OfferwallKit::RequestContent(OfferwallPlacement& placement) {
    ++placement.contentRequests;
    // A request made too early leaves just its count; a later connect does not return to it, but
    // Release does.
    if (!_holdContent && _connected) placement.contentReady = true;
}

void OfferwallKit::ShowContent(OfferwallPlacement& placement) {
    if (!placement.contentReady) return;
    placement.contentReady = false;
    ++placement.shows;
    ++_totalShows;
    // Finds the owning pointer, so the placement stays alive while it is on screen.
    for (auto& owned : _placements)
        if (owned.get() == &placement) _showing = owned;
    OnContentShown.Raise(placement.name);
}

void OfferwallKit::Release() {
    _holdConnect = false;
    _holdContent = false;
    if (_connectPending) {
        _connectPending = false;
        _connected = true;
        OnConnectSuccess.Raise();
    }
    // The count is not reset by a show, so a placement shown and dismissed earlier turns ready
    // here again.
    if (_connected)
        for (auto& placement : _placements)
            if (placement->contentRequests > 0 && placement != _showing) placement->contentReady = true;
}

bool OfferwallKit::Dismiss() {
    if (!_showing) return false;
    // Emptied before the event, so a handler already sees Showing() as null.
    auto placement = std::move(_showing);
    _showing.reset();
    OnContentDismissed.Raise(placement->name);
    return true;
}

}  // namespace kits
