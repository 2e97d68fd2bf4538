// The device reports of TR_AnalyticsSystem: battery drain, the SIM operator's
// name and how much the device moves.

#include <cmath>
#include <numbers>

#include "app/core/analytics/CustomAnalyticsParameterExtensions.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/logging/CaughtException.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "engine/platform/PlatformBridge.h"
#include "kits/KitRegistry.h"

namespace trelvik {

namespace {

constexpr double kSensorEnableTimeout = 2.0;

void LogLine(std::string message, LogSeverity severity = LogSeverity::Info) {
    AnalyticsLogger::Log([message = std::move(message)] { return message; }, severity);
}

TR_RemoteConfigSystem* InitializedConfig() {
    auto* config = TR_RemoteConfigSystem::Instance();
    return config && config->IsInitialized() ? config : nullptr;
}

// The interval of a report record that is switched on; none otherwise.
std::optional<double> ActiveInterval(const std::optional<AutoReportInterval>& record) {
    if (!record || !record->enabled) return std::nullopt;
    return record->reportInterval;
}

// Returns a copy, so a routine that holds the settings across a wait keeps consistent values even
// if the configuration changes meanwhile.
std::optional<AutoReportDeviceMovementSettings> MovementSettings() {
    auto* config = InitializedConfig();
    if (!config || !config->report_device_movement.value || !config->report_device_movement.value->enabled)
        return std::nullopt;
    return config->report_device_movement.value;
}

// A positive interval starts its report; a zero one would send it every frame.
bool StartsReport(const char* report, std::optional<double> interval) {
    if (!interval) return false;
    if (*interval > 0) return true;
    LogLine(std::string("The ") + report + " report is not started: its interval is not positive", LogSeverity::Warning);
    return false;
}

// Straight-line length between two readings, so a change of direction counts even at equal
// strength: from (0, 0, 1) to (0, 1, 0) gives about 1.41.
float Distance(engine::SensorVector a, engine::SensorVector b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    const double dz = a.z - b.z;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

double Degrees0To360(double radians) {
    double degrees = std::fmod(radians * 180.0 / std::numbers::pi, 360.0);
    // fmod keeps the sign of its input, so -90 degrees arrives here as -90 and becomes 270.
    if (degrees < 0) degrees += 360.0;
    // A tiny negative such as -1e-20 plus 360 rounds to exactly 360, which lies outside the
    // half-open range and is turned into 0.
    return degrees >= 360.0 ? 0.0 : degrees;
}

double Seconds(engine::World& world) { return world.RealtimeSinceStartup(); }

}  // namespace

// ---- the shared arithmetic

double TR_AnalyticsSystem::CalculateBatteryPercentagePerMinute(double fromTime, double fromLevel, double toTime,
                                                               double toLevel) {
    const double span = toTime - fromTime;
    if (span <= 0) return 0;
    // Levels are fractions and times are seconds: a fall from 0.80 to 0.77 in 600 seconds gives
    // 0.03 / 600 * 60 * 100 = 0.3 percent per minute. A battery that gains charge gives a negative
    // result.
    return (fromLevel - toLevel) / span * 60.0 * 100.0;
}

// Takes the shorter way round the circle: 350 to 10 is -340, corrected to 20, and 10 to 350 is
// 340, corrected to -20. One correction is enough only while both headings lie between 0 and 360.
double TR_AnalyticsSystem::CalculateHeadingDelta(double last, double current) {
    double delta = current - last;
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return delta;
}

// Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Working from the floor
// covers negatives too: -2.5 has floor -3, which is odd, so the result is -2. The value must be
// finite and fit in 64 bits.
std::int64_t TR_AnalyticsSystem::RoundHalfToEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    double rounded = fraction > 0.5 ? floor + 1 : floor;
    if (fraction == 0.5) rounded = std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
    return static_cast<std::int64_t>(rounded);
}

// Angles in degrees about x, y and z, in that order, from a quaternion assumed to have unit
// length. Since asin yields -90 to 90, a pitch below zero shows up between 270 and 360.
engine::SensorVector TR_AnalyticsSystem::AttitudeAngles(engine::SensorAttitude q) {
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    // Rounding can push the sine slightly past 1, where asin would return NaN, hence the clamp.
    const double pitch = std::asin(std::clamp(2.0 * (w * x - y * z), -1.0, 1.0));
    const double yaw = std::atan2(2.0 * (w * y + x * z), 1.0 - 2.0 * (x * x + y * y));
    const double roll = std::atan2(2.0 * (w * z + x * y), 1.0 - 2.0 * (x * x + z * z));
    return {static_cast<float>(Degrees0To360(pitch)), static_cast<float>(Degrees0To360(yaw)),
            static_cast<float>(Degrees0To360(roll))};
}

// A platform exception is turned into a value here, so it does not end SimOperatorReportLoop; that
// round sends Unknown and the next one tries again.
std::string TR_AnalyticsSystem::SimOperatorName() {
    try {
        return engine::PlatformBridge::Instance().GetSimOperatorName();
    } catch (const std::exception& error) {
        LogLine(std::string("The SIM operator could not be read: ") + error.what(), LogSeverity::Warning);
        return "Unknown";
    }
}

void TR_AnalyticsSystem::SendStraightToAnalytics(const std::string& eventName, Parameters parameters) {
    OnEventLogged().Raise(eventName, parameters);
    SendToAnalyticsService(eventName, parameters);
}

// ---- battery

void TR_AnalyticsSystem::CheckReportBatteryConsumption() {
    auto* config = InitializedConfig();
    if (!config || !StartsReport("battery", ActiveInterval(config->report_battery_consumption_interval.value))) return;
    // The baseline for the whole run: it is taken once, and each later report averages from here
    // rather than from the report before. It must be set before the loop starts.
    _startTime = Seconds(GetWorld());
    _startBatteryLevel = engine::PlatformBridge::Instance().GetBatteryLevel();
    AddReportHandle(StartRoutine(BatteryReportLoop()));
}

engine::Routine TR_AnalyticsSystem::BatteryReportLoop() {
    while (true) {
        // Read again on each round, so a changed interval applies from the next wait. A report
        // switched off during a wait still goes out once; then the loop ends.
        auto* config = InitializedConfig();
        const auto interval = config ? ActiveInterval(config->report_battery_consumption_interval.value) : std::nullopt;
        if (!StartsReport("battery", interval)) co_return;
        co_await engine::WaitSeconds(*interval);
        ReportBatteryConsumption();
    }
}

void TR_AnalyticsSystem::ReportBatteryConsumption() {
    auto& phone = engine::PlatformBridge::Instance();
    const double now = Seconds(GetWorld());
    const double level = phone.GetBatteryLevel();
    SendStraightToAnalytics(
        "battery_status",
        Parameters{{"average", CalculateBatteryPercentagePerMinute(_startTime, _startBatteryLevel, now, level)},
                   {"status", engine::BatteryStatusName(phone.GetBatteryStatus())},
                   {"measured_time", RoundHalfToEven(now - _startTime)},
                   {"start_level", RoundHalfToEven(_startBatteryLevel * 100)},
                   {"current_level", RoundHalfToEven(level * 100)}});
}

// ---- SIM operator

void TR_AnalyticsSystem::CheckReportSimOperator() {
    auto* config = InitializedConfig();
    if (!config || !StartsReport("SIM operator", ActiveInterval(config->report_sim_operator_name_interval.value)))
        return;
    AddReportHandle(StartRoutine(SimOperatorReportLoop()));
}

engine::Routine TR_AnalyticsSystem::SimOperatorReportLoop() {
    while (true) {
        auto* config = InitializedConfig();
        const auto interval = config ? ActiveInterval(config->report_sim_operator_name_interval.value) : std::nullopt;
        if (!StartsReport("SIM operator", interval)) co_return;
        co_await engine::WaitSeconds(*interval);
        LogEvent("sim_operator", "operator", SimOperatorName());
    }
}

// ---- device movement

void TR_AnalyticsSystem::CheckReportDeviceMovement() {
    const auto settings = MovementSettings();
    if (!settings || !StartsReport("device movement", settings->reportInterval)) return;
    // One set of loops and subscriptions per system.
    if (_deviceMovementStarted) return;
    // Set only after the settings were accepted, so a call that came before the configuration was
    // ready can be repeated and still start the report.
    _deviceMovementStarted = true;
    _movementPauseSubscription = _onApplicationPaused.Subscribe([this](bool paused) { OnDeviceMovementPaused(paused); });
    _movementDestroySubscription = _onDestroyed.Subscribe([this] { StopDeviceMovement(); });
    StartDeviceMovementTask();
}

// Runs at the first start and after a resume. Clearing the sensor data makes availability be
// detected anew and keeps the change across a pause from counting as movement.
void TR_AnalyticsSystem::StartDeviceMovementTask() {
    _accelerometerData = {};
    _gyroscopeData = {};
    _magnetometerData = {};
    _compassData = {};
    // A cancelled token stays cancelled, so each run needs a new source. Its presence also tells
    // OnDeviceMovementPaused that a run is active.
    _cancellationTokenSource.emplace();
    StartRoutine(InitializeDeviceMovement(_cancellationTokenSource->Token()));
}

engine::Routine TR_AnalyticsSystem::InitializeDeviceMovement(engine::CancellationToken token) {
    auto& phone = engine::PlatformBridge::Instance();
    LogLine("Initializing device movement sensors");
    const auto settings = MovementSettings();
    if (!settings) co_return;
    if (settings->reportAccelerometer) {
        if (phone.HasAccelerometer()) {
            _accelerometerData.IsAvailable = true;
            // Seeds the comparison with a real reading; starting from zero, the first sample would
            // count the whole acceleration as change.
            _accelerometerData.LastValue = phone.GetAcceleration();
            LogLine("Accelerometer is available");
        } else {
            LogLine("Accelerometer is not supported on this device");
        }
    }
    if (settings->reportGyroscope) {
        if (!phone.HasGyroscope()) {
            LogLine("Gyroscope is not supported on this device");
        } else {
            phone.SetGyroscopeEnabled(true);
            // Noted before the wait, so a pause in the middle of it, or a timeout, still leaves
            // the sensor marked for SwitchSensorsOff.
            _gyroscopeSwitchedOn = true;
            double waited = 0;
            while (!phone.IsGyroscopeEnabled() && waited < kSensorEnableTimeout) {
                co_await engine::NextFrame();
                // A pause may have switched the sensor off during this frame, and a resume may
                // have begun a new run. Going on would write into that run's data and start a
                // second pair of loops.
                if (token.IsCancellationRequested()) co_return;
                waited += GetWorld().DeltaTime();
            }
            if (phone.IsGyroscopeEnabled()) {
                _gyroscopeData.IsAvailable = true;
                _gyroscopeData.LastValue = phone.GetRotationRateUnbiased();
                LogLine("Gyroscope is available");
            } else {
                LogLine("Gyroscope failed to enable within timeout");
            }
        }
    }
    if (settings->reportMagnetometer) {
        phone.SetCompassEnabled(true);
        _compassSwitchedOn = true;
        double waited = 0;
        while (!phone.IsCompassEnabled() && waited < kSensorEnableTimeout) {
            co_await engine::NextFrame();
            if (token.IsCancellationRequested()) co_return;
            waited += GetWorld().DeltaTime();
        }
        if (phone.IsCompassEnabled()) {
            _magnetometerData.IsAvailable = true;
            _magnetometerData.LastValue = phone.GetRawMagneticVector();
            _compassData.IsAvailable = true;
            _compassData.LastHeading = phone.GetMagneticHeading();
            LogLine("Magnetometer is available");
        } else {
            LogLine("Magnetometer failed to enable within timeout");
        }
    }
    if (token.IsCancellationRequested()) co_return;
    // Set after the sensor waits and before the loops, so the first time_delta does not include
    // the time spent enabling sensors.
    _lastReportTime = Seconds(GetWorld());
    StartRoutine(SampleDeviceMovement(token));
    StartRoutine(ReportDeviceMovementLoop(token));
}

engine::Routine TR_AnalyticsSystem::SampleDeviceMovement(engine::CancellationToken token) {
    auto& phone = engine::PlatformBridge::Instance();
    while (!token.IsCancellationRequested()) {
        const auto settings = MovementSettings();
        if (!settings) co_return;
        if (!co_await engine::WaitSeconds(settings->updateInterval, token)) co_return;
        auto sample = [](SensorData& data, engine::SensorVector value) {
            if (!data.IsAvailable) return;
            // Adds up the path and not the net change: moving by 1 and back by 1 adds 2. The old
            // value must be used before the next line replaces it.
            data.AccumulatedChange += Distance(value, data.LastValue);
            data.LastValue = value;
        };
        sample(_accelerometerData, phone.GetAcceleration());
        sample(_gyroscopeData, phone.GetRotationRateUnbiased());
        sample(_magnetometerData, phone.GetRawMagneticVector());
        if (_compassData.IsAvailable) {
            const float heading = phone.GetMagneticHeading();
            // Unlike the distances above, these steps are signed, so a turn of 30 degrees and back
            // cancels to 0. Going from 350 to 10 adds 20.
            _compassData.AccumulatedChange += static_cast<float>(CalculateHeadingDelta(_compassData.LastHeading, heading));
            _compassData.LastHeading = heading;
        }
    }
}

engine::Routine TR_AnalyticsSystem::ReportDeviceMovementLoop(engine::CancellationToken token) {
    while (!token.IsCancellationRequested()) {
        const auto settings = MovementSettings();
        if (!settings || !StartsReport("device movement", settings->reportInterval)) co_return;
        if (!co_await engine::WaitSeconds(settings->reportInterval, token)) co_return;
        ReportDeviceMovement();
    }
}

void TR_AnalyticsSystem::ReportDeviceMovement() {
    const double now = Seconds(GetWorld());
    const double timeDelta = now - _lastReportTime;
    // Avoids a zero divisor, and returns before the report time moves, so the span is left for the
    // next report.
    if (timeDelta <= 0) return;
    _lastReportTime = now;
    Parameters parameters{{"timestamp", static_cast<float>(now)}, {"time_delta", static_cast<float>(timeDelta)}};
    if (_accelerometerData.IsAvailable)
        parameters.emplace_back("accelerometer_per_second", _accelerometerData.GetNormalizedAccumulatedValue(timeDelta));
    if (_gyroscopeData.IsAvailable) {
        parameters.emplace_back("gyroscope_per_second", _gyroscopeData.GetNormalizedAccumulatedValue(timeDelta));
        const auto angles = AttitudeAngles(engine::PlatformBridge::Instance().GetAttitude());
        parameters.emplace_back("device_rotation_x", angles.x);
        parameters.emplace_back("device_rotation_y", angles.y);
        parameters.emplace_back("device_rotation_z", angles.z);
    }
    if (_magnetometerData.IsAvailable)
        parameters.emplace_back("magnetometer_per_second", _magnetometerData.GetNormalizedAccumulatedValue(timeDelta));
    // The heading sum carries a direction; fabs leaves only the amount of net turning per second.
    if (_compassData.IsAvailable)
        parameters.emplace_back("compass_per_second", std::fabs(_compassData.GetNormalizedAccumulatedValue(timeDelta)));
    SendStraightToAnalytics("device_movement", std::move(parameters));
}

void TR_AnalyticsSystem::OnDeviceMovementPaused(bool paused) {
    if (paused) {
        if (_cancellationTokenSource) {
            _cancellationTokenSource->Cancel();
            _cancellationTokenSource.reset();
        }
        SwitchSensorsOff();
        for (auto* data : {&_accelerometerData, &_gyroscopeData, &_magnetometerData, &_compassData})
            data->AccumulatedChange = 0;
    } else if (!_cancellationTokenSource) {
        // Reached only without a source, so a resume that follows no pause does not start a second
        // run.
        StartDeviceMovementTask();
    }
}

// Goes by the switched-on flags and not by IsAvailable, because a sensor that timed out was still
// asked to start. Clearing the flags makes a repeated call do nothing.
void TR_AnalyticsSystem::SwitchSensorsOff() {
    auto& phone = engine::PlatformBridge::Instance();
    if (_gyroscopeSwitchedOn) {
        phone.SetGyroscopeEnabled(false);
        _gyroscopeSwitchedOn = false;
        LogLine("Gyroscope disabled");
    }
    if (_compassSwitchedOn) {
        phone.SetCompassEnabled(false);
        _compassSwitchedOn = false;
        LogLine("Magnetometer disabled");
    }
}

void TR_AnalyticsSystem::StopDeviceMovement() {
    if (_cancellationTokenSource) {
        _cancellationTokenSource->Cancel();
        _cancellationTokenSource.reset();
    }
    // Without this, a later resume would find no token source and start a new run on a system that
    // is being destroyed.
    _onApplicationPaused.Unsubscribe(_movementPauseSubscription);
    SwitchSensorsOff();
}

}  // namespace trelvik
