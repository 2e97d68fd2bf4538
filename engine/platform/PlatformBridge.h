#pragma once

#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"

namespace engine {

// A call into the phone that failed (the platform raised an error).
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A three-component sensor reading.
struct SensorVector {
    float x = 0;
    float y = 0;
    float z = 0;
    bool operator==(const SensorVector&) const = default;
};

// An orientation as a unit quaternion.
struct SensorAttitude {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;
    bool operator==(const SensorAttitude&) const = default;
};

// The battery's charging state as the phone reports it.
enum class BatteryStatus { Unknown, Charging, Discharging, NotCharging, Full };
// "Unknown", "Charging", "Discharging", "NotCharging", "Full".
const char* BatteryStatusName(BatteryStatus status);

// The simulated motion sensors. The gyroscope and the compass are switched on
// by the app and report themselves on once their delay (seconds of the
// current world's time) has passed since then.
struct SensorsData {
    bool hasAccelerometer = false;
    SensorVector acceleration;
    bool hasGyroscope = false;
    // The gyroscope never reports itself on while this is set.
    bool gyroscopeNeverEnables = false;
    double gyroscopeEnableDelay = 0;
    SensorVector rotationRateUnbiased;
    SensorAttitude attitude;
    bool compassNeverEnables = false;
    double compassEnableDelay = 0;
    float magneticHeading = 0;
    SensorVector rawMagneticVector;
};

// What the phone tells about itself.
struct DeviceData {
    std::string manufacturer = "Trelvik";
    std::string model = "Simulated Phone";
    std::string osVersion = "14";
    // The operating system as the engine names it.
    std::string operatingSystem = "Android OS 14 / API-34";
    std::string simOperatorName;
    // The device's language and region as the system settings give it
    // ("en", "de-DE", "pt-BR").
    std::string language = "en";
    // The screen's density, the processor, the memory and the graphics as the
    // engine's system information gives them (the screen's size is Screen's).
    float screenDpi = 420;
    std::string processorType = "ARMv8 64-bit";
    int processorCount = 8;
    // In megabytes.
    int systemMemorySize = 7680;
    std::string graphicsDeviceVersion = "OpenGL ES 3.2";
    int graphicsShaderLevel = 50;
    // Empty when the device gives none.
    std::string deviceUniqueIdentifier = "7c1e5a90b2d34f68";
};

// An activity start the app asked of the phone: an intent's action, its
// categories and its flags, by their Android names.
struct StartedIntent {
    std::string action;
    std::vector<std::string> categories;
    std::vector<std::string> flags;
    bool operator==(const StartedIntent&) const = default;
};

// One installed application as the package manager lists it.
struct InstalledApp {
    std::string packageName;
    int versionCode = 1;
    bool operator==(const InstalledApp&) const = default;
};

// A link the app opened outside itself, with the package it was addressed
// to (none: any app that claims the link may take it).
struct OpenedLink {
    std::string url;
    std::optional<std::string> package;
    bool operator==(const OpenedLink&) const = default;
};

// The bridge to the phone's own services, simulated: what is installed, the
// clipboard, the advertising and device identifiers, the device data, the
// link (intent data) the app was opened with and the links it opens.
// One per process, like the phone; tests and the runner set what it answers
// and read what the app did with it. Safe from any thread.
class PlatformBridge {
public:
    enum class Service { Clipboard, AdvertisingId, DeviceId, Telephony, PackageManager, Activity };

    static PlatformBridge& Instance();

    // Back to a fresh simulated phone (test isolation).
    void Reset();

    // ---- installed apps, by package name, each with its version code
    // (1 where none is given), in the order they were installed
    void SetInstalledApps(std::vector<std::string> packages);
    void SetInstalledPackages(std::vector<InstalledApp> apps);
    // Installing an installed package again replaces its version.
    void InstallApp(std::string package, int versionCode = 1);
    void UninstallApp(std::string_view package);
    bool IsAppInstalled(std::string_view package) const;
    std::vector<std::string> InstalledApps() const;
    std::vector<InstalledApp> InstalledPackages() const;
    // The package manager's list of installed applications; throws
    // PlatformError while PackageManager fails.
    std::vector<InstalledApp> GetInstalledApplications() const;

    // ---- clipboard: the primary clip, plain text with its label
    void SetPrimaryClip(std::string label, std::string text);
    std::string ClipboardText() const;
    std::string ClipboardLabel() const;

    // ---- identifiers
    std::string GetAdvertisingId() const;
    void SetAdvertisingId(std::string id);
    std::string GetDeviceId() const;
    void SetDeviceId(std::string id);

    // ---- device data
    DeviceData GetDeviceData() const;
    void SetDeviceData(DeviceData data);

    // ---- telephony
    // A new telephony manager asked for the SIM operator's name (the device
    // data's simOperatorName); throws PlatformError while Telephony fails.
    std::string GetSimOperatorName() const;

    // ---- battery
    // The level from 0 to 1; with a drain it falls by that much per second of
    // the current world's time since it was set, down to 0.
    float GetBatteryLevel() const;
    BatteryStatus GetBatteryStatus() const;
    void SetBattery(float level, BatteryStatus status, float drainPerSecond = 0);

    // ---- motion sensors
    void SetSensors(SensorsData sensors);
    bool HasAccelerometer() const;
    SensorVector GetAcceleration() const;
    bool HasGyroscope() const;
    void SetGyroscopeEnabled(bool enabled);
    // Switched on and past its delay.
    bool IsGyroscopeEnabled() const;
    SensorVector GetRotationRateUnbiased() const;
    SensorAttitude GetAttitude() const;
    void SetCompassEnabled(bool enabled);
    bool IsCompassEnabled() const;
    float GetMagneticHeading() const;
    SensorVector GetRawMagneticVector() const;

    // ---- the activity's intent: the link the app was opened with
    // The data URI of the intent that started or last resumed the app; none
    // when the intent carries no data.
    std::optional<std::string> GetIntentData() const;
    // The link the app is launched with (before it starts); none for a
    // launch without a link.
    void SetLaunchLink(std::optional<std::string> link);
    // A link that opens the app while it runs: the intent becomes this link
    // first, then OnLinkArrived is raised with it, on the calling thread.
    void DeliverLink(std::string link);
    // Replaces the intent with a new, empty one.
    void ClearIntent();
    // Listeners are kept by Reset (they unsubscribe themselves).
    Event<const std::string&>& OnLinkArrived() { return linkArrived_; }

    // ---- links the app opens outside itself (store pages, web pages,
    // games), each optionally addressed to one package
    void OpenUrl(std::string url, std::optional<std::string> package = std::nullopt);
    std::vector<std::string> OpenedUrls() const;
    std::vector<OpenedLink> OpenedLinks() const;
    // Raised on the calling thread after each OpenUrl; kept by Reset.
    Event<const OpenedLink&>& OnUrlOpened() { return urlOpened_; }

    // ---- the current activity and the intents it starts
    // Whether the app has a current activity (true unless told otherwise).
    bool HasCurrentActivity() const;
    void SetHasCurrentActivity(bool has);
    // Starts the intent through the current activity; throws PlatformError
    // without one or while Activity fails. Recorded when started.
    void StartActivity(StartedIntent intent);
    std::vector<StartedIntent> StartedIntents() const;
    // Raised on the calling thread after each started intent; kept by Reset.
    Event<const StartedIntent&>& OnIntentStarted() { return intentStarted_; }

    // Makes every later call of the service throw PlatformError with the
    // message; none makes it answer again.
    void SetFailure(Service service, std::optional<std::string> message);

private:
    PlatformBridge() = default;
    void ThrowIfFailing(Service service) const;
    // Seconds of the current world's real time (0 without a world).
    static double Now();

    struct State {
        std::vector<InstalledApp> installedApps;
        std::string clipLabel;
        std::string clipText;
        std::string advertisingId = "5f2b9c1e-7a43-4d8e-9b6a-0c1d2e3f4a5b";
        std::string deviceId = "a1b2c3d4e5f60718";
        DeviceData deviceData;
        std::optional<std::string> intentData;
        std::vector<OpenedLink> openedLinks;
        std::optional<std::string> clipboardFailure;
        std::optional<std::string> advertisingIdFailure;
        std::optional<std::string> deviceIdFailure;
        std::optional<std::string> telephonyFailure;
        std::optional<std::string> packageManagerFailure;
        std::optional<std::string> activityFailure;
        bool hasCurrentActivity = true;
        std::vector<StartedIntent> startedIntents;
        float batteryLevel = 1;
        BatteryStatus batteryStatus = BatteryStatus::Unknown;
        float batteryDrainPerSecond = 0;
        double batterySetAt = 0;
        SensorsData sensors;
        // When the app switched the sensor on; none while off.
        std::optional<double> gyroscopeOnSince;
        std::optional<double> compassOnSince;
    };

    mutable std::mutex mutex_;
    State state_;
    Event<const std::string&> linkArrived_;
    Event<const OpenedLink&> urlOpened_;
    Event<const StartedIntent&> intentStarted_;
};

}  // namespace engine
