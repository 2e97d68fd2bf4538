/*
 * Takes user identification through whole app runs and checks which ids it holds, sends, stores
 * and reports. A test builds the world, hands in an id through OnTrelvikUserIdReceived or a status
 * answer, then looks at request payloads, user properties, crash keys or the log. To imitate a
 * restart it destroys the world and builds it again, so an id that comes back was read from
 * storage. The user id is kept per environment, which is why some tests change the environment
 * between runs or during one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/backend/UserIdentificationSystem.h"
#include "app/core/FirebaseInstallationsSystem.h"
#include "app/core/logging/LogUtils.h"
#include "tests/app/backend/ServerTestSupport.h"

namespace trelvik::testing {
namespace {

constexpr const char* kIdfa = "5f2b9c1e-7a43-4d8e-9b6a-0c1d2e3f4a5b";
constexpr const char* kIdfv = "a1b2c3d4e5f60718";

class UserIdentificationTest : public ServerTest {
protected:
    std::string PreferencesFileText() {
        // Saving first brings the file up to date with the values in memory. A file that can't be
        // opened gives an empty string, not an error.
        world->Prefs().Save();
        std::ifstream file(folder.Path() / "preferences.json");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

TEST_F(UserIdentificationTest, AFreshInstallHasNoUserIdAndSendsNone) {
    BuildReady();
    EXPECT_TRUE(ids->IsInitialized());
    EXPECT_EQ(ids->IDFAText(), kIdfa);
    EXPECT_EQ(ids->IDFVText(), kIdfv);
    EXPECT_FALSE(ids->TrelvikUserId->Value.has_value());
    EXPECT_EQ(ids->TrelvikUserId->VariableName(), "trelvik_user_id_staging");

    RouteStatus(StatusAnswer("user-1"));
    // The payload is made before the answer arrives, so request 0 has no user id although the id
    // is known right after this call. Request 1, sent later, carries user-1.
    RequestStatus();
    const auto payload = Payload(http->Requests().at(0));
    EXPECT_FALSE(payload.contains("trelvik_user_id"));
    EXPECT_EQ(payload.at("idfa"), kIdfa);
    EXPECT_EQ(payload.at("idfv"), kIdfv);
    EXPECT_EQ(ids->TrelvikUserIdText(), "user-1") << "the status answer gives the id";

    server->GetUserBalanceRequest(nullptr);
    Settle();
    EXPECT_EQ(Payload(http->Requests().at(1)).at("trelvik_user_id"), "user-1");
}

TEST_F(UserIdentificationTest, TheIdsAreSetAsUserPropertiesAndCrashKeys) {
    BuildReady();
    ids->OnTrelvikUserIdReceived("user-1");
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"idfa", kIdfa}, {"idfv", kIdfv}, {"trelvik_user_id", "user-1"}}) {
        EXPECT_EQ(analytics->UserProperties().at(name), value);
        EXPECT_EQ(CrashKey(name), value);
    }
}

TEST_F(UserIdentificationTest, TheStoreHoldsNoReadableIdentifier) {
    BuildReady();
    ids->OnTrelvikUserIdReceived("user-0123456789");
    const std::string text = PreferencesFileText();
    // An empty text would pass all the searches below, so it has to be ruled out first.
    ASSERT_FALSE(text.empty());
    for (const char* plain : {"IDFA", "IDFV", "trelvik_user_id", kIdfa, kIdfv, "user-0123456789"})
        EXPECT_EQ(text.find(plain), std::string::npos) << plain;
}

TEST_F(UserIdentificationTest, TheStoredIdComesBackInTheNextRun) {
    BuildReady();
    ids->OnTrelvikUserIdReceived("user-1");
    world.reset();
    BuildReady();
    EXPECT_EQ(ids->TrelvikUserIdText(), "user-1");
}

TEST_F(UserIdentificationTest, EachEnvironmentHasItsOwnUserId) {
    BuildReady();
    ids->OnTrelvikUserIdReceived("staging-user");
    world.reset();
    // The environment is chosen while the world is being built, so the new configuration has to be
    // in place before BuildReady.
    remoteConfig["trelvik_environment_data"] =
        R"({"api_endpoint":"https://api.test/v1","collector_endpoint":"https://collector.test/c","environment_key":"production"})";
    BuildReady();
    EXPECT_EQ(ids->TrelvikUserId->VariableName(), "trelvik_user_id_production");
    EXPECT_FALSE(ids->TrelvikUserId->HasValue()) << "the staging id is not used in production";
}

TEST_F(UserIdentificationTest, ADeepLinkedEnvironmentSwitchesToItsOwnUserId) {
    BuildReady();
    ids->OnTrelvikUserIdReceived("staging-user");
    ASSERT_TRUE(EnvironmentUtils::SetDeepLinkedEnvironmentVariables(
        "https://collector.trelvik.example/v1/collect", "https://api.trelvik.example/v1/", "production"));
    // The switch takes effect at once, without another Initialize: the variable now belongs to
    // production, which has no id yet.
    EXPECT_FALSE(ids->TrelvikUserId->HasValue());
    ids->OnTrelvikUserIdReceived("production-user");
    EXPECT_TRUE(crash->Exceptions().empty()) << "a new environment's first id is no change of id";

    // The staging id was left where it was.
    world.reset();
    // Drops the deep-linked environment, which could otherwise still apply in the next run and
    // keep the staging id from being looked up.
    EnvironmentUtils::Reset();
    BuildReady();
    EXPECT_EQ(ids->TrelvikUserIdText(), "staging-user");
}

TEST_F(UserIdentificationTest, ADifferentIdIsReportedOnceThenAcceptedAndSaved) {
    BuildReady();
    ids->OnTrelvikUserIdReceived("old-id");
    ids->OnTrelvikUserIdReceived("old-id");
    EXPECT_TRUE(crash->Exceptions().empty()) << "the same id is no change";
    ids->OnTrelvikUserIdReceived("new-id");
    // By now new-id is the held id, so the repeat is no change: four calls make one report, for
    // the step from old-id to new-id.
    ids->OnTrelvikUserIdReceived("new-id");
    ASSERT_EQ(crash->Exceptions().size(), 1u);
    EXPECT_EQ(
        crash->Exceptions()[0].message,
        std::string(
            "Different Trelvik user id received from the backend, old id: old-id; new id: new-id; idfa: ") +
            kIdfa + "; idfv: " + kIdfv);
    EXPECT_EQ(ids->TrelvikUserIdText(), "new-id");
    world.reset();
    BuildReady();
    EXPECT_EQ(ids->TrelvikUserIdText(), "new-id") << "the new id was saved";
}

TEST_F(UserIdentificationTest, TheReportKeepsTheIdsOutOfTheLogChannel) {
    BuildReady();
    std::vector<std::string> messages;
    // Subscribed after BuildReady, so only what is logged from here on is collected. The lambda
    // writes to messages by reference; messages is declared first and therefore outlives the
    // subscription.
    auto listening = LogUtils::OnLog().SubscribeScoped(
        [&](const LogData& record) { messages.push_back(record.GetMessage()); });
    ids->OnTrelvikUserIdReceived("old-id");
    ids->OnTrelvikUserIdReceived("new-id");
    // Without a single message the loop below would check nothing and still pass.
    ASSERT_FALSE(messages.empty());
    for (const auto& message : messages) {
        EXPECT_EQ(message.find("old-id"), std::string::npos) << message;
        EXPECT_EQ(message.find(kIdfa), std::string::npos) << message;
    }
}

TEST_F(UserIdentificationTest, AnEmptyIdIsHeldButNotStored) {
    BuildReady();
    ids->OnTrelvikUserIdReceived("user-1");
    // The empty id replaces user-1 in memory only. The stored value stays, and the next run reads
    // user-1 again.
    ids->OnTrelvikUserIdReceived("");
    EXPECT_EQ(ids->TrelvikUserIdText(), "");
    world.reset();
    BuildReady();
    EXPECT_EQ(ids->TrelvikUserIdText(), "user-1");
}

TEST_F(UserIdentificationTest, AnIdBeforeInitializeIsKeptAndSavedUnderTheEnvironment) {
    // Build, unlike BuildReady, leaves Initialize to the test, so the id can arrive first.
    // Initialize must then keep the id it finds in memory, although storage has none yet.
    Build();
    EnvironmentUtils::Init();
    ids->OnTrelvikUserIdReceived("early-id");
    ids->Initialize();
    EXPECT_EQ(ids->TrelvikUserIdText(), "early-id");
    world.reset();
    BuildReady();
    EXPECT_EQ(ids->TrelvikUserIdText(), "early-id");
}

TEST_F(UserIdentificationTest, AnUnreadableDeviceIdIsNoneAndInitializeFinishes) {
    // Both failures have to be set before BuildReady, because the device ids are read during it.
    engine::PlatformBridge::Instance().SetFailure(engine::PlatformBridge::Service::DeviceId, "no device id");
    engine::PlatformBridge::Instance().SetFailure(engine::PlatformBridge::Service::AdvertisingId, "no ad id");
    BuildReady();
    EXPECT_TRUE(ids->IsInitialized());
    EXPECT_EQ(ids->IDFVText(), "");
    EXPECT_EQ(ids->IDFAText(), "");
}

TEST_F(UserIdentificationTest, WithoutTrackingPermissionNoAdvertisingIdIsUsed) {
    BuildReady();
    ids->OnTrelvikUserIdReceived("user-1");  // saves the advertising id
    IDFAVariable idfa;
    idfa.trackingStatus = IDFATrackingStatus::denied;
    EXPECT_FALSE(idfa.GetValue().has_value()) << "neither the device's nor the stored one";
    idfa.trackingStatus = IDFATrackingStatus::authorized;
    // With an empty id from the device, only the value stored at the start of the test can give
    // kIdfa.
    engine::PlatformBridge::Instance().SetAdvertisingId("");
    EXPECT_EQ(idfa.GetValue().value_or(""), kIdfa) << "with permission the stored one stands in";
}

// The installation id of the analytics service.
TEST_F(UserIdentificationTest, TheInstallationIdBecomesAUserProperty) {
    std::vector<std::string> errors;
    auto listening = LogUtils::OnLog().SubscribeScoped([&](const LogData& record) {
        if (record.severity >= LogSeverity::Error) errors.push_back(record.GetMessage());
    });
    Build([](engine::World& w) { w.CreateObject("Firebase")->AddComponent<FirebaseInstallationsSystem>(); });
    auto* installations = FirebaseInstallationsSystem::Instance();

    analytics->SetInstallationId("install-42");
    installations->Initialize();
    // The answer gets a few frames to arrive. The throwing case at the end needs none, as its
    // error is logged before Initialize returns.
    world->RunFrames(3);
    EXPECT_EQ(analytics->UserProperties().at("fir_installation_id"), "install-42");

    analytics->SetInstallationId(std::nullopt);
    installations->Initialize();
    world->RunFrames(3);
    // One error in all, so the successful request before it logged none.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "InstallationID error: the installation id is not available");

    analytics->SetThrowOnInstallationIdRequest(true);
    installations->Initialize();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[1], ::testing::StartsWith("InstallationID error: "));
    EXPECT_THAT(errors[1], ::testing::HasSubstr("the installations service is not available"));
}

}  // namespace
}  // namespace trelvik::testing
