#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "kits/remoteconfig/RemoteConfigKitAccess.h"
#include "kits/remoteconfig/SimulatedRemoteConfigKit.h"
#include "tests/app/core/analytics/AnalyticsTestSupport.h"

namespace trelvik::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using S = TermsAndConditionsStatus;

// ---- the arithmetic

TEST(DeviceReportArithmetic, BatteryDrainIsPercentagePointsPerMinuteAndAZeroSpanGivesZero) {
    EXPECT_NEAR(TR_AnalyticsSystem::CalculateBatteryPercentagePerMinute(0, 0.80, 120, 0.78), 1.0, 1e-9);
    EXPECT_NEAR(TR_AnalyticsSystem::CalculateBatteryPercentagePerMinute(10, 0.5, 40, 0.5), 0.0, 1e-12);
    EXPECT_NEAR(TR_AnalyticsSystem::CalculateBatteryPercentagePerMinute(0, 0.5, 60, 0.6), -10.0, 1e-9)
        << "charging gives a negative drain";
    EXPECT_EQ(TR_AnalyticsSystem::CalculateBatteryPercentagePerMinute(5, 0.8, 5, 0.7), 0.0);
    EXPECT_EQ(TR_AnalyticsSystem::CalculateBatteryPercentagePerMinute(5, 0.8, 4, 0.7), 0.0);
}

TEST(DeviceReportArithmetic, RoundsHalvesToTheEvenNeighbour) {
    const std::vector<std::pair<double, std::int64_t>> cases{
        {2.5, 2}, {3.5, 4}, {12.5, 12}, {13.5, 14}, {0.5, 0}, {2.4999, 2}, {2.5001, 3}, {120.0, 120}, {-0.5, 0},
        {-1.5, -2}};
    for (const auto& [value, expected] : cases) EXPECT_EQ(TR_AnalyticsSystem::RoundHalfToEven(value), expected) << value;
}

TEST(DeviceReportArithmetic, HeadingDeltaTakesTheShortWayRound) {
    const std::vector<std::tuple<double, double, double>> cases{
        {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, 181, -179}, {90, 90, 0}, {180, 0, -180}};
    for (const auto& [last, current, expected] : cases)
        EXPECT_DOUBLE_EQ(TR_AnalyticsSystem::CalculateHeadingDelta(last, current), expected) << last << " -> " << current;
}

TEST(DeviceReportArithmetic, AttitudeAnglesAreEngineAnglesInZeroTo360) {
    const float half = std::sqrt(0.5f);
    const auto identity = TR_AnalyticsSystem::AttitudeAngles({0, 0, 0, 1});
    EXPECT_NEAR(identity.x, 0, 1e-4);
    EXPECT_NEAR(identity.y, 0, 1e-4);
    EXPECT_NEAR(identity.z, 0, 1e-4);
    const auto aboutY = TR_AnalyticsSystem::AttitudeAngles({0, half, 0, half});
    EXPECT_NEAR(aboutY.y, 90, 1e-3);
    const auto minusAboutZ = TR_AnalyticsSystem::AttitudeAngles({0, 0, -half, half});
    EXPECT_NEAR(minusAboutZ.z, 270, 1e-3) << "a negative angle is brought into 0..360";
    const auto aboutX = TR_AnalyticsSystem::AttitudeAngles({half, 0, 0, half});
    EXPECT_NEAR(aboutX.x, 90, 0.05) << "a float quaternion at the pole";
}

TEST(SensorDataTest, NormalizesPerSecondThenStartsAgainAndRefusesABadDelta) {
    SensorData data;
    data.AccumulatedChange = 6;
    EXPECT_EQ(data.GetNormalizedAccumulatedValue(2), -1) << "not available";
    data.IsAvailable = true;
    EXPECT_EQ(data.GetNormalizedAccumulatedValue(0), -1);
    EXPECT_EQ(data.AccumulatedChange, 6) << "a refused delta keeps what was collected";
    EXPECT_EQ(data.GetNormalizedAccumulatedValue(2), 3);
    EXPECT_EQ(data.AccumulatedChange, 0);
}

// ---- the reports in a world

const std::string kBatteryEvery120 = R"({"enabled":true,"reportInterval":120})";
const std::string kSimEvery60 = R"({"enabled":true,"reportInterval":60})";

class DeviceReports : public AnalyticsFixture {
protected:
    void TearDown() override {
        AnalyticsFixture::TearDown();
        kits::InstallRemoteConfig(nullptr);
    }

    // The systems with remote configuration fetched from a service serving
    // the values (initialised unless told otherwise).
    void Start(const std::map<std::string, std::string>& served, Setup setup = {}, bool initialize = true) {
        auto kit = std::make_shared<kits::SimulatedRemoteConfigKit>();
        for (const auto& [key, text] : served) kit->SetServedValue(key, text);
        kits::InstallRemoteConfig(kit);
        Build(setup);
        if (!initialize) {
            SetRemoteConfig(*config, served);
            return;
        }
        config->Initialize();
        ASSERT_TRUE(world->RunUntil([&] { return config->IsInitialized(); }, 5));
    }

    void CheckAll() {
        system->CheckReportBatteryConsumption();
        system->CheckReportSimOperator();
        system->CheckReportDeviceMovement();
    }

    std::vector<const kits::AnalyticsEvent*> Sent(const std::string& name) const {
        std::vector<const kits::AnalyticsEvent*> found;
        for (const auto& event : analytics->Events())
            if (event.name == name) found.push_back(&event);
        return found;
    }
    std::vector<const LoggedEvent*> Announced(const std::string& name) const {
        std::vector<const LoggedEvent*> found;
        for (const auto& event : logged)
            if (event.name == name) found.push_back(&event);
        return found;
    }
    static std::vector<std::string> NamesOf(const kits::AnalyticsEvent& event) {
        std::vector<std::string> names;
        for (const auto& parameter : event.parameters) names.push_back(parameter.name);
        return names;
    }
    static double Number(const kits::AnalyticsEvent& event, const std::string& name) {
        for (const auto& parameter : event.parameters)
            if (parameter.name == name) {
                if (auto* d = std::get_if<double>(&parameter.value)) return *d;
                if (auto* i = std::get_if<std::int64_t>(&parameter.value)) return static_cast<double>(*i);
            }
        ADD_FAILURE() << "no number " << name;
        return NAN;
    }
    static const kits::AnalyticsValue* ValueOf(const kits::AnalyticsEvent& event, const std::string& name) {
        for (const auto& parameter : event.parameters)
            if (parameter.name == name) return &parameter.value;
        return nullptr;
    }

    engine::PlatformBridge& phone = engine::PlatformBridge::Instance();
};

TEST_F(DeviceReports, BatteryReportGoesStraightToAnalyticsWhileConsentIsUndecided) {
    Start({{"report_battery_consumption_interval", kBatteryEvery120}});
    phone.SetBattery(0.80f, engine::BatteryStatus::Discharging, 0.02f / 120.0f);
    system->CheckReportBatteryConsumption();
    world->RunFor(119);
    EXPECT_TRUE(Sent("battery_status").empty()) << "the first report comes one interval after the start";
    world->RunFor(2);

    const auto sent = Sent("battery_status");
    ASSERT_EQ(sent.size(), 1u);
    const auto& event = *sent.front();
    EXPECT_THAT(NamesOf(event), ElementsAre("average", "status", "measured_time", "start_level", "current_level"));
    EXPECT_NEAR(Number(event, "average"), 1.0, 1e-3);
    EXPECT_TRUE(std::holds_alternative<double>(*ValueOf(event, "average")));
    EXPECT_EQ(*ValueOf(event, "status"), kits::AnalyticsValue(std::string("Discharging")));
    EXPECT_EQ(*ValueOf(event, "measured_time"), kits::AnalyticsValue(std::int64_t{120}));
    EXPECT_EQ(*ValueOf(event, "start_level"), kits::AnalyticsValue(std::int64_t{80}));
    EXPECT_EQ(*ValueOf(event, "current_level"), kits::AnalyticsValue(std::int64_t{78}));
    EXPECT_THAT(AttributionNames(), Not(Contains("battery_status"))) << "never an in-app event of the attribution service";
    EXPECT_EQ(Announced("battery_status").size(), 1u) << "announced like every logged event";

    world->RunFor(120);
    EXPECT_EQ(Sent("battery_status").size(), 2u) << "and again every interval";
}

TEST_F(DeviceReports, LevelsAreRoundedHalfToEven) {
    Start({{"report_battery_consumption_interval", kBatteryEvery120}});
    phone.SetBattery(0.125f, engine::BatteryStatus::Charging);
    system->CheckReportBatteryConsumption();
    world->RunFor(121);
    const auto sent = Sent("battery_status");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(*ValueOf(*sent.front(), "start_level"), kits::AnalyticsValue(std::int64_t{12}));
    EXPECT_EQ(*ValueOf(*sent.front(), "current_level"), kits::AnalyticsValue(std::int64_t{12}));
    EXPECT_EQ(*ValueOf(*sent.front(), "status"), kits::AnalyticsValue(std::string("Charging")));
}

struct GatingCase {
    const char* name;
    bool initialized;
    std::map<std::string, std::string> served;
};

void PrintTo(const GatingCase& c, std::ostream* os) { *os << c.name; }

class DeviceReportGating : public DeviceReports, public ::testing::WithParamInterface<GatingCase> {};

TEST_P(DeviceReportGating, StartsNothing) {
    const auto& c = GetParam();
    Start(c.served, {.terms = S::Accepted}, c.initialized);
    phone.SetSensors({.hasAccelerometer = true});
    CheckAll();
    world->RunFor(130);
    EXPECT_TRUE(Sent("battery_status").empty());
    EXPECT_TRUE(Sent("sim_operator").empty());
    EXPECT_TRUE(Sent("device_movement").empty());
    EXPECT_EQ(CountLogs("Analytics", "Initializing device movement sensors"), 0);
}

const std::string kMovementAll =
    R"({"enabled":true,"reportAccelerometer":true,"reportGyroscope":true,"reportMagnetometer":true,)"
    R"("updateInterval":0.5,"reportInterval":10})";

INSTANTIATE_TEST_SUITE_P(
    Table, DeviceReportGating,
    ::testing::Values(
        GatingCase{"RemoteConfigurationNotInitialized",
                   false,
                   {{"report_battery_consumption_interval", kBatteryEvery120},
                    {"report_sim_operator_name_interval", kSimEvery60},
                    {"report_device_movement", kMovementAll}}},
        GatingCase{"RecordsAbsent", true, {}},
        GatingCase{"RecordsDisabled",
                   true,
                   {{"report_battery_consumption_interval", R"({"enabled":false,"reportInterval":60})"},
                    {"report_sim_operator_name_interval", R"({"enabled":false,"reportInterval":60})"},
                    {"report_device_movement",
                     R"({"enabled":false,"reportAccelerometer":true,"updateInterval":0.5,"reportInterval":10})"}}},
        GatingCase{"ZeroIntervals",
                   true,
                   {{"report_battery_consumption_interval", R"({"enabled":true,"reportInterval":0})"},
                    {"report_sim_operator_name_interval", R"({"enabled":true})"},
                    {"report_device_movement",
                     R"({"enabled":true,"reportAccelerometer":true,"updateInterval":0.5,"reportInterval":0})"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceReports, SimOperatorPassesTheConsentGateAndAFailingBridgeGivesUnknown) {
    Start({{"report_sim_operator_name_interval", kSimEvery60}});
    auto device = phone.GetDeviceData();
    device.simOperatorName = "Lumen Mobile";
    phone.SetDeviceData(device);
    system->CheckReportSimOperator();
    world->RunFor(61);
    EXPECT_TRUE(Sent("sim_operator").empty()) << "queued while consent is undecided";
    ASSERT_EQ(Announced("sim_operator").size(), 1u);
    EXPECT_EQ(Announced("sim_operator").front()->Parameter("operator"), "Lumen Mobile");

    Decide(S::Accepted);
    world->RunFor(1);
    ASSERT_EQ(Sent("sim_operator").size(), 1u);
    EXPECT_THAT(AttributionNames(), Contains("sim_operator")) << "also an in-app event";

    phone.SetFailure(engine::PlatformBridge::Service::Telephony, "no telephony service");
    world->RunFor(60);
    ASSERT_EQ(Sent("sim_operator").size(), 2u);
    EXPECT_EQ(*ValueOf(*Sent("sim_operator").back(), "operator"), kits::AnalyticsValue(std::string("Unknown")));
}

// ---- device movement

class DeviceMovement : public DeviceReports {
protected:
    void StartMovement(const std::string& settings, engine::SensorsData sensors) {
        phone.SetSensors(std::move(sensors));
        Start({{"report_device_movement", settings}}, {.terms = S::Accepted});
        system->CheckReportDeviceMovement();
    }
    static engine::SensorsData AllSensors() {
        return {.hasAccelerometer = true,
                .hasGyroscope = true,
                .gyroscopeEnableDelay = 0.5,
                .attitude = {0, std::sqrt(0.5f), 0, std::sqrt(0.5f)},
                .compassEnableDelay = 0.25,
                .magneticHeading = 350};
    }
    std::vector<std::string> AnalyticsLines() const {
        std::vector<std::string> lines;
        for (const auto& record : Logs("Analytics"))
            if (record.message.find("LogEvent") == std::string::npos && record.message.find("init_step") == std::string::npos)
                lines.push_back(record.message);
        return lines;
    }
};

TEST_F(DeviceMovement, AReportCarriesEveryAvailableSourceInOrderAndTheChangePerSecond) {
    StartMovement(kMovementAll, AllSensors());
    world->RunFor(1);
    EXPECT_THAT(AnalyticsLines(), ElementsAre("Initializing device movement sensors", "Accelerometer is available",
                                              "Gyroscope is available", "Magnetometer is available"));
    // The phone moves: 3 units of acceleration, a heading from 350 to 10.
    phone.SetSensors([] {
        auto moved = AllSensors();
        moved.acceleration = {3, 0, 0};
        moved.magneticHeading = 10;
        return moved;
    }());
    world->RunFor(10);

    const auto sent = Sent("device_movement");
    ASSERT_EQ(sent.size(), 1u);
    const auto& event = *sent.front();
    EXPECT_THAT(NamesOf(event),
                ElementsAre("timestamp", "time_delta", "accelerometer_per_second", "gyroscope_per_second",
                            "device_rotation_x", "device_rotation_y", "device_rotation_z", "magnetometer_per_second",
                            "compass_per_second"));
    const double delta = Number(event, "time_delta");
    EXPECT_NEAR(delta, 10, 0.05);
    EXPECT_NEAR(Number(event, "accelerometer_per_second"), 3 / delta, 1e-3);
    EXPECT_NEAR(Number(event, "compass_per_second"), 20 / delta, 1e-3) << "+20 degrees, not -340";
    EXPECT_NEAR(Number(event, "device_rotation_y"), 90, 1e-2);
    EXPECT_EQ(Number(event, "gyroscope_per_second"), 0);
    EXPECT_THAT(AttributionNames(), Not(Contains("device_movement")));

    world->RunFor(10);
    ASSERT_EQ(Sent("device_movement").size(), 2u);
    EXPECT_EQ(Number(*Sent("device_movement").back(), "accelerometer_per_second"), 0) << "the sum starts again";
}

TEST_F(DeviceMovement, WithoutSensorsAReportHoldsOnlyTheTimes) {
    StartMovement(kMovementAll, {.compassNeverEnables = true});
    world->RunFor(13);
    EXPECT_THAT(AnalyticsLines(),
                ElementsAre("Initializing device movement sensors", "Accelerometer is not supported on this device",
                            "Gyroscope is not supported on this device", "Magnetometer failed to enable within timeout"));
    const auto sent = Sent("device_movement");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_THAT(NamesOf(*sent.front()), ElementsAre("timestamp", "time_delta"));
}

TEST_F(DeviceMovement, AGyroscopeThatNeverComesOnIsLeftOutAfterTwoSeconds) {
    StartMovement(R"({"enabled":true,"reportGyroscope":true,"updateInterval":0.5,"reportInterval":10})",
                  {.hasGyroscope = true, .gyroscopeNeverEnables = true});
    world->RunFor(1.9);
    EXPECT_EQ(CountLogs("Analytics", "Gyroscope failed to enable within timeout"), 0);
    world->RunFor(0.2);
    EXPECT_EQ(CountLogs("Analytics", "Gyroscope failed to enable within timeout"), 1);
    world->RunFor(10);
    const auto sent = Sent("device_movement");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_THAT(NamesOf(*sent.front()), ElementsAre("timestamp", "time_delta"));
}

TEST_F(DeviceMovement, APauseStopsSamplingAndTheFirstReportAfterResumeCoversOnlyTimeAfterIt) {
    StartMovement(kMovementAll, AllSensors());
    world->RunFor(5);
    world->SetPaused(true);
    EXPECT_EQ(CountLogs("Analytics", "Gyroscope disabled"), 1);
    EXPECT_EQ(CountLogs("Analytics", "Magnetometer disabled"), 1);
    EXPECT_FALSE(phone.IsGyroscopeEnabled());
    world->RunFor(30);
    world->SetPaused(false);
    EXPECT_TRUE(Sent("device_movement").empty()) << "nothing while paused";
    const double resumed = world->RealtimeSinceStartup();
    world->RunFor(12);
    const auto sent = Sent("device_movement");
    ASSERT_EQ(sent.size(), 1u) << "one set of loops after the resume";
    EXPECT_LE(Number(*sent.front(), "time_delta"), 10.05);
    EXPECT_GE(Number(*sent.front(), "timestamp") - Number(*sent.front(), "time_delta"), resumed);
    EXPECT_EQ(CountLogs("Analytics", "Initializing device movement sensors"), 2);
}

TEST_F(DeviceMovement, ASecondCheckStartsNoSecondSetOfLoops) {
    StartMovement(kMovementAll, AllSensors());
    system->CheckReportDeviceMovement();
    world->RunFor(11);
    EXPECT_EQ(Sent("device_movement").size(), 1u);
    EXPECT_EQ(CountLogs("Analytics", "Initializing device movement sensors"), 1);
}

TEST_F(DeviceMovement, DestroyingTheSystemSwitchesTheSensorsOff) {
    StartMovement(kMovementAll, AllSensors());
    world->RunFor(1);
    ASSERT_TRUE(phone.IsGyroscopeEnabled());
    world->Destroy(&system->Object());
    world->RunFor(11);
    EXPECT_FALSE(phone.IsGyroscopeEnabled());
    EXPECT_FALSE(phone.IsCompassEnabled());
    EXPECT_TRUE(Sent("device_movement").empty());
}

}  // namespace
}  // namespace trelvik::testing
