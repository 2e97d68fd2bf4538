#include "engine/platform/PlatformBridge.h"

#include <algorithm>
#include <utility>

namespace engine {

PlatformBridge& PlatformBridge::Instance() {
    static PlatformBridge bridge;
    return bridge;
}

void PlatformBridge::Reset() {
    std::lock_guard lock(mutex_);
    state_ = State{};
}

void PlatformBridge::SetInstalledApps(std::vector<std::string> packages) {
    std::lock_guard lock(mutex_);
    state_.installedApps = std::move(packages);
}

void PlatformBridge::InstallApp(std::string package) {
    std::lock_guard lock(mutex_);
    auto& apps = state_.installedApps;
    if (std::find(apps.begin(), apps.end(), package) == apps.end()) apps.push_back(std::move(package));
}

void PlatformBridge::UninstallApp(std::string_view package) {
    std::lock_guard lock(mutex_);
    std::erase(state_.installedApps, std::string(package));
}

bool PlatformBridge::IsAppInstalled(std::string_view package) const {
    std::lock_guard lock(mutex_);
    const auto& apps = state_.installedApps;
    return std::find(apps.begin(), apps.end(), package) != apps.end();
}

std::vector<std::string> PlatformBridge::InstalledApps() const {
    std::lock_guard lock(mutex_);
    return state_.installedApps;
}

void PlatformBridge::SetPrimaryClip(std::string label, std::string text) {
    std::lock_guard lock(mutex_);
    ThrowIfFailing(Service::Clipboard);
    state_.clipLabel = std::move(label);
    state_.clipText = std::move(text);
}

std::string PlatformBridge::ClipboardText() const {
    std::lock_guard lock(mutex_);
    return state_.clipText;
}

std::string PlatformBridge::ClipboardLabel() const {
    std::lock_guard lock(mutex_);
    return state_.clipLabel;
}

std::string PlatformBridge::GetAdvertisingId() const {
    std::lock_guard lock(mutex_);
    ThrowIfFailing(Service::AdvertisingId);
    return state_.advertisingId;
}

void PlatformBridge::SetAdvertisingId(std::string id) {
    std::lock_guard lock(mutex_);
    state_.advertisingId = std::move(id);
}

std::string PlatformBridge::GetDeviceId() const {
    std::lock_guard lock(mutex_);
    ThrowIfFailing(Service::DeviceId);
    return state_.deviceId;
}

void PlatformBridge::SetDeviceId(std::string id) {
    std::lock_guard lock(mutex_);
    state_.deviceId = std::move(id);
}

DeviceData PlatformBridge::GetDeviceData() const {
    std::lock_guard lock(mutex_);
    return state_.deviceData;
}

std::optional<std::string> PlatformBridge::GetIntentData() const {
    std::lock_guard lock(mutex_);
    return state_.intentData;
}

void PlatformBridge::SetLaunchLink(std::optional<std::string> link) {
    std::lock_guard lock(mutex_);
    state_.intentData = std::move(link);
}

void PlatformBridge::DeliverLink(std::string link) {
    {
        std::lock_guard lock(mutex_);
        state_.intentData = link;
    }
    linkArrived_.Raise(link);
}

void PlatformBridge::ClearIntent() {
    std::lock_guard lock(mutex_);
    state_.intentData.reset();
}

void PlatformBridge::OpenUrl(std::string url) {
    std::lock_guard lock(mutex_);
    state_.openedUrls.push_back(std::move(url));
}

std::vector<std::string> PlatformBridge::OpenedUrls() const {
    std::lock_guard lock(mutex_);
    return state_.openedUrls;
}

void PlatformBridge::SetDeviceData(DeviceData data) {
    std::lock_guard lock(mutex_);
    state_.deviceData = std::move(data);
}

void PlatformBridge::SetFailure(Service service, std::optional<std::string> message) {
    std::lock_guard lock(mutex_);
    switch (service) {
        case Service::Clipboard:
            state_.clipboardFailure = std::move(message);
            break;
        case Service::AdvertisingId:
            state_.advertisingIdFailure = std::move(message);
            break;
        case Service::DeviceId:
            state_.deviceIdFailure = std::move(message);
            break;
    }
}

// Called with the mutex held.
void PlatformBridge::ThrowIfFailing(Service service) const {
    const std::optional<std::string>* failure = nullptr;
    switch (service) {
        case Service::Clipboard:
            failure = &state_.clipboardFailure;
            break;
        case Service::AdvertisingId:
            failure = &state_.advertisingIdFailure;
            break;
        case Service::DeviceId:
            failure = &state_.deviceIdFailure;
            break;
    }
    if (failure && *failure) throw PlatformError(**failure);
}

}  // namespace engine
