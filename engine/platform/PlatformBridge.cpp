/*
 * Holds the simulated phone's state in one State struct and guards it with a single mutex. Setters
 * replace parts of that state, getters return copies, and calls that can be made to fail check
 * their service's failure message before they touch anything. Links and intents are stored under
 * the lock first and raised to listeners once it is released. Battery drain and sensor delays run
 * on no timer: they are worked out at each query from a stored start time and Now().
 */
#include "engine/platform/PlatformBridge.h"

#include <algorithm>
#include <utility>

#include "engine/scene/World.h"

namespace engine {

const char* BatteryStatusName(BatteryStatus status) {
    switch (status) {
        case BatteryStatus::Unknown:
            return "Unknown";
        case BatteryStatus::Charging:
            return "Charging";
        case BatteryStatus::Discharging:
            return "Discharging";
        case BatteryStatus::NotCharging:
            return "NotCharging";
        case BatteryStatus::Full:
            return "Full";
    }
    // Reached only for a value outside the enumerators, such as one made by a cast.
    return "Unknown";
}

PlatformBridge& PlatformBridge::Instance() {
    static PlatformBridge bridge;
    return bridge;
}

void PlatformBridge::Reset() {
    std::lock_guard lock(mutex_);
    // Recorded calls, failures and settings all go at once because they live in State. The three
    // events are members beside it, which is why their listeners stay. A new field that Reset
    // should restore belongs in State.
    state_ = State{};
}

void PlatformBridge::SetInstalledApps(std::vector<std::string> packages) {
    std::vector<InstalledApp> apps;
    // Names are taken over in order and without a check for duplicates; only InstallApp looks for
    // an existing entry.
    for (auto& package : packages) apps.push_back(InstalledApp{std::move(package), 1});
    // The lock is taken inside this call, so this method must not hold it itself.
    SetInstalledPackages(std::move(apps));
}

void PlatformBridge::SetInstalledPackages(std::vector<InstalledApp> apps) {
    std::lock_guard lock(mutex_);
    state_.installedApps = std::move(apps);
}

void PlatformBridge::InstallApp(std::string package, int versionCode) {
    std::lock_guard lock(mutex_);
    auto& apps = state_.installedApps;
    // An installed package keeps its place in the list and only changes its version. With a:1 and
    // b:1, installing a with version 3 gives a:3, b:1; installing c appends it.
    auto it = std::find_if(apps.begin(), apps.end(), [&](const InstalledApp& app) { return app.packageName == package; });
    if (it != apps.end())
        it->versionCode = versionCode;
    else
        apps.push_back(InstalledApp{std::move(package), versionCode});
}

void PlatformBridge::UninstallApp(std::string_view package) {
    std::lock_guard lock(mutex_);
    // Removes each entry with this name, so duplicates from SetInstalledPackages go together. An
    // unknown name changes nothing.
    std::erase_if(state_.installedApps, [&](const InstalledApp& app) { return app.packageName == package; });
}

bool PlatformBridge::IsAppInstalled(std::string_view package) const {
    std::lock_guard lock(mutex_);
    const auto& apps = state_.installedApps;
    return std::any_of(apps.begin(), apps.end(), [&](const InstalledApp& app) { return app.packageName == package; });
}

std::vector<std::string> PlatformBridge::InstalledApps() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& app : state_.installedApps) names.push_back(app.packageName);
    return names;
}

std::vector<InstalledApp> PlatformBridge::InstalledPackages() const {
    std::lock_guard lock(mutex_);
    return state_.installedApps;
}

std::vector<InstalledApp> PlatformBridge::GetInstalledApplications() const {
    std::lock_guard lock(mutex_);
    // This is the app's view, which can be made to fail. InstalledPackages returns the same list
    // without the check, so it still answers while the package manager is failing.
    ThrowIfFailing(Service::PackageManager);
    return state_.installedApps;
}

void PlatformBridge::SetPrimaryClip(std::string label, std::string text) {
    std::lock_guard lock(mutex_);
    // Checked before either field is written, so a failing clipboard keeps its previous label and
    // text together.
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
        // Copied rather than moved, because the same string is passed to the listeners below.
        state_.intentData = link;
    }
    // The lock is released by now: a listener may call GetIntentData, which already returns this
    // link, or ClearIntent. With the mutex still held, either would deadlock.
    linkArrived_.Raise(link);
}

void PlatformBridge::ClearIntent() {
    std::lock_guard lock(mutex_);
    state_.intentData.reset();
}

void PlatformBridge::OpenUrl(std::string url, std::optional<std::string> package) {
    // Built before the lock so that one copy goes into the record and this one to the listeners.
    OpenedLink link{std::move(url), std::move(package)};
    {
        std::lock_guard lock(mutex_);
        state_.openedLinks.push_back(link);
    }
    urlOpened_.Raise(link);
}

bool PlatformBridge::HasCurrentActivity() const {
    std::lock_guard lock(mutex_);
    return state_.hasCurrentActivity;
}

void PlatformBridge::SetHasCurrentActivity(bool has) {
    std::lock_guard lock(mutex_);
    state_.hasCurrentActivity = has;
}

void PlatformBridge::StartActivity(StartedIntent intent) {
    {
        std::lock_guard lock(mutex_);
        // A missing activity is reported ahead of a configured failure. Both checks come before
        // the record, so a refused intent neither appears in StartedIntents nor reaches the
        // listeners.
        if (!state_.hasCurrentActivity) throw PlatformError("there is no current activity");
        ThrowIfFailing(Service::Activity);
        state_.startedIntents.push_back(intent);
    }
    intentStarted_.Raise(intent);
}

std::vector<StartedIntent> PlatformBridge::StartedIntents() const {
    std::lock_guard lock(mutex_);
    return state_.startedIntents;
}

std::vector<std::string> PlatformBridge::OpenedUrls() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> urls;
    for (const auto& link : state_.openedLinks) urls.push_back(link.url);
    return urls;
}

std::vector<OpenedLink> PlatformBridge::OpenedLinks() const {
    std::lock_guard lock(mutex_);
    return state_.openedLinks;
}

void PlatformBridge::SetDeviceData(DeviceData data) {
    std::lock_guard lock(mutex_);
    state_.deviceData = std::move(data);
}

std::string PlatformBridge::GetSimOperatorName() const {
    std::lock_guard lock(mutex_);
    ThrowIfFailing(Service::Telephony);
    return state_.deviceData.simOperatorName;
}

// Takes no lock on mutex_, since its callers already hold it. Without a current world the time
// stands at 0, so neither drain nor delays advance.
double PlatformBridge::Now() {
    auto* world = World::Current();
    return world ? world->RealtimeSinceStartup() : 0.0;
}

float PlatformBridge::GetBatteryLevel() const {
    std::lock_guard lock(mutex_);
    // At level 0.5 with a drain of 0.01, 20 seconds leave 0.3 and 60 seconds would give -0.1,
    // which is clamped to 0. If the clock reads less than when the battery was set, as after a
    // change of world, the elapsed time counts as 0 and the level does not rise.
    const double drained = state_.batteryDrainPerSecond * std::max(0.0, Now() - state_.batterySetAt);
    return static_cast<float>(std::clamp(state_.batteryLevel - drained, 0.0, 1.0));
}

BatteryStatus PlatformBridge::GetBatteryStatus() const {
    std::lock_guard lock(mutex_);
    return state_.batteryStatus;
}

void PlatformBridge::SetBattery(float level, BatteryStatus status, float drainPerSecond) {
    std::lock_guard lock(mutex_);
    // A level outside the range is pulled to its nearest end, and a negative drain below becomes
    // 0, so the battery never charges through its drain.
    state_.batteryLevel = std::clamp(level, 0.0f, 1.0f);
    state_.batteryStatus = status;
    state_.batteryDrainPerSecond = std::max(0.0f, drainPerSecond);
    // The drain is counted from here, so the level and this time have to be set together.
    state_.batterySetAt = Now();
}

void PlatformBridge::SetSensors(SensorsData sensors) {
    std::lock_guard lock(mutex_);
    // The switch-on times are kept outside SensorsData, so a sensor that is already on stays on
    // and a new delay is measured from its original start.
    state_.sensors = std::move(sensors);
}

bool PlatformBridge::HasAccelerometer() const {
    std::lock_guard lock(mutex_);
    return state_.sensors.hasAccelerometer;
}

SensorVector PlatformBridge::GetAcceleration() const {
    std::lock_guard lock(mutex_);
    return state_.sensors.acceleration;
}

bool PlatformBridge::HasGyroscope() const {
    std::lock_guard lock(mutex_);
    return state_.sensors.hasGyroscope;
}

void PlatformBridge::SetGyroscopeEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    // Enabling twice keeps the first start time, so an app that asks every frame does not restart
    // the delay. Enabling without a gyroscope is ignored. Switching off clears the time, and the
    // next enable waits the full delay again.
    if (!enabled)
        state_.gyroscopeOnSince.reset();
    else if (state_.sensors.hasGyroscope && !state_.gyroscopeOnSince)
        state_.gyroscopeOnSince = Now();
}

bool PlatformBridge::IsGyroscopeEnabled() const {
    std::lock_guard lock(mutex_);
    const auto& sensors = state_.sensors;
    // Switched on at second 10 with a delay of 0.5, it reports false at 10.4 and true from 10.5.
    // With a delay of 0 it is on at once.
    return state_.gyroscopeOnSince && !sensors.gyroscopeNeverEnables &&
           Now() - *state_.gyroscopeOnSince >= sensors.gyroscopeEnableDelay;
}

SensorVector PlatformBridge::GetRotationRateUnbiased() const {
    std::lock_guard lock(mutex_);
    return state_.sensors.rotationRateUnbiased;
}

SensorAttitude PlatformBridge::GetAttitude() const {
    std::lock_guard lock(mutex_);
    return state_.sensors.attitude;
}

void PlatformBridge::SetCompassEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    // Works like the gyroscope's switch, except that SensorsData has no flag for a missing
    // compass, so enabling is always accepted.
    if (!enabled)
        state_.compassOnSince.reset();
    else if (!state_.compassOnSince)
        state_.compassOnSince = Now();
}

bool PlatformBridge::IsCompassEnabled() const {
    std::lock_guard lock(mutex_);
    const auto& sensors = state_.sensors;
    return state_.compassOnSince && !sensors.compassNeverEnables &&
           Now() - *state_.compassOnSince >= sensors.compassEnableDelay;
}

float PlatformBridge::GetMagneticHeading() const {
    std::lock_guard lock(mutex_);
    return state_.sensors.magneticHeading;
}

SensorVector PlatformBridge::GetRawMagneticVector() const {
    std::lock_guard lock(mutex_);
    return state_.sensors.rawMagneticVector;
}

// A message makes the service fail until it is replaced; none clears it. An empty message still
// counts as a failure, since ThrowIfFailing tests whether there is a value, not its text. A new
// Service needs a case both here and there.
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
        case Service::Telephony:
            state_.telephonyFailure = std::move(message);
            break;
        case Service::PackageManager:
            state_.packageManagerFailure = std::move(message);
            break;
        case Service::Activity:
            state_.activityFailure = std::move(message);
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
        case Service::Telephony:
            failure = &state_.telephonyFailure;
            break;
        case Service::PackageManager:
            failure = &state_.packageManagerFailure;
            break;
        case Service::Activity:
            failure = &state_.activityFailure;
            break;
    }
    // The first test covers a value outside the enumerators, which leaves the pointer null; the
    // second asks whether a message is set.
    if (failure && *failure) throw PlatformError(**failure);
}

}  // namespace engine
