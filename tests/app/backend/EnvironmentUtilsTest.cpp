#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/backend/EnvironmentSettings.h"
#include "app/backend/EnvironmentUtils.h"
#include "tests/app/backend/ServerTestSupport.h"

namespace trelvik::testing {
namespace {

constexpr const char* kDeepApi = "https://api.staging.trelvik.example/v1/";
constexpr const char* kDeepCollector = "https://collector.staging.trelvik.example/v1/collect";

class EnvironmentUtilsTest : public ServerTest {};

TEST_F(EnvironmentUtilsTest, InitTakesTheRemoteConfigurationRecord) {
    Build();
    EnvironmentUtils::Init();
    EXPECT_EQ(EnvironmentUtils::ApiEndpoint(), kApi);
    EXPECT_EQ(EnvironmentUtils::CollectorEndpoint(), kCollector);
    EXPECT_EQ(EnvironmentUtils::EnvironmentKey(), "staging");
    EXPECT_FALSE(EnvironmentUtils::IsProduction()) << "a staging key is not production";
    EXPECT_TRUE(crash->Exceptions().empty());
}

TEST_F(EnvironmentUtilsTest, ProductionKeyMeansProduction) {
    remoteConfig["trelvik_environment_data"] =
        R"({"api_endpoint":"https://api.trelvik.example/v1/","collector_endpoint":"https://collector.trelvik.example/v1/collect","environment_key":"production"})";
    Build();
    EnvironmentUtils::Init();
    EXPECT_TRUE(EnvironmentUtils::IsProduction());
}

TEST_F(EnvironmentUtilsTest, WithoutTheRecordEverythingIsEmptiedAndReported) {
    remoteConfig["trelvik_environment_data"] = "null";
    Build();
    ASSERT_TRUE(EnvironmentUtils::SetDeepLinkedEnvironmentVariables(kDeepCollector, kDeepApi, "production"));
    EnvironmentUtils::Init();
    EXPECT_EQ(EnvironmentUtils::ApiEndpoint(), "");
    EXPECT_EQ(EnvironmentUtils::CollectorEndpoint(), "");
    EXPECT_EQ(EnvironmentUtils::EnvironmentKey(), "") << "deep-linked values are emptied too";
    EXPECT_FALSE(EnvironmentUtils::IsProduction());
    ASSERT_EQ(crash->Exceptions().size(), 1u);
    EXPECT_EQ(crash->Exceptions()[0].message, "TrelvikEnvironmentData is null");
}

TEST_F(EnvironmentUtilsTest, RequestsWithoutAnEnvironmentFailAtTransportLevel) {
    remoteConfig["trelvik_environment_data"] = "null";
    BuildReady();
    RequestStatus();
    EXPECT_FALSE(server->GetUserStatusCompleted());
    EXPECT_THAT(server->GetUserStatusError(), ::testing::StartsWith("Invalid request"));
}

TEST_F(EnvironmentUtilsTest, ADeepLinkBeforeInitWinsOverTheRecord) {
    Build();
    ASSERT_TRUE(EnvironmentUtils::SetDeepLinkedEnvironmentVariables(kDeepCollector, kDeepApi, "production"));
    EnvironmentUtils::Init();
    EXPECT_EQ(EnvironmentUtils::ApiEndpoint(), kDeepApi);
    EXPECT_EQ(EnvironmentUtils::CollectorEndpoint(), kDeepCollector);
    EXPECT_TRUE(EnvironmentUtils::IsProduction());
    EXPECT_TRUE(EnvironmentUtils::IsDeepLinked());
}

TEST_F(EnvironmentUtilsTest, ADeepLinkAfterInitSwitchesAndRaisesTheChange) {
    Build();
    EnvironmentUtils::Init();
    int changes = 0;
    auto counting = EnvironmentUtils::OnEnvironmentChanged().SubscribeScoped([&] { ++changes; });
    ASSERT_TRUE(EnvironmentUtils::SetDeepLinkedEnvironmentVariables(kDeepCollector, kDeepApi, "production"));
    EXPECT_EQ(EnvironmentUtils::ApiEndpoint(), kDeepApi);
    EXPECT_EQ(changes, 1);
}

// Which deep-linked endpoints are taken: both must be https on an allowed
// origin, compared exactly (scheme, host and port), never by prefix or part.
TEST_F(EnvironmentUtilsTest, DeepLinkedEndpointsAreCheckedByExactOrigin) {
    struct Case {
        std::string collector;
        std::string api;
        bool taken;
        const char* why;
    };
    const std::vector<Case> cases = {
        {kDeepCollector, kDeepApi, true, "staging hosts"},
        {"https://collector.trelvik.example/v1/collect", "https://api.trelvik.example/v1/", true,
         "production hosts"},
        {"HTTPS://Collector.Trelvik.Example/c", "https://API.trelvik.example/v1", true,
         "scheme and host case"},
        {"https://collector.trelvik.example:443/c", "https://api.trelvik.example:443/v1", true,
         "the default port"},
        {kDeepCollector, "https://evil.example/v1/", false, "one host not allowed"},
        {kDeepCollector, "https://api.trelvik.example.evil.example/v1/", false,
         "an allowed host as a prefix"},
        {kDeepCollector, "https://evilapi.trelvik.example/v1/", false, "an allowed host as a suffix"},
        {kDeepCollector, "https://xapi.staging.trelvik.example.attacker.test/", false,
         "containing an allowed host"},
        {kDeepCollector, "https://api.trelvik.example@evil.example/v1/", false,
         "a user name before another host"},
        {kDeepCollector, "https://api.trelvik.example:8443/v1/", false, "another port"},
        {kDeepCollector, "http://api.trelvik.example/v1/", false, "plain http"},
        {kDeepCollector, "https://api.trelvik.example./v1/", false, "a trailing dot"},
        {kDeepCollector, "https://api.trelvik.example\\@evil.example/", false, "a backslash"},
        {kDeepCollector, "https://api.trelvik.example /v1", false, "a blank"},
        {kDeepCollector, "api.trelvik.example/v1", false, "no scheme"},
    };
    for (const auto& c : cases) {
        EnvironmentUtils::Reset();
        EXPECT_EQ(EnvironmentUtils::SetDeepLinkedEnvironmentVariables(c.collector, c.api, "staging"), c.taken)
            << c.why;
        EXPECT_EQ(EnvironmentUtils::IsDeepLinked(), c.taken) << c.why;
        EXPECT_EQ(EnvironmentUtils::ApiEndpoint(), c.taken ? c.api : std::string()) << c.why;
    }
}

TEST_F(EnvironmentUtilsTest, AMissingParameterChangesNothing) {
    Build();
    EnvironmentUtils::Init();
    EXPECT_FALSE(EnvironmentUtils::SetDeepLinkedEnvironmentVariables(kDeepCollector, kDeepApi, ""));
    EXPECT_FALSE(EnvironmentUtils::SetDeepLinkedEnvironmentVariables("", kDeepApi, "staging"));
    EXPECT_EQ(EnvironmentUtils::ApiEndpoint(), kApi);
    EXPECT_FALSE(EnvironmentUtils::IsDeepLinked());
}

TEST_F(EnvironmentUtilsTest, TheAllowListIsASettingOfHttpsOriginsOnly) {
    EXPECT_EQ(EnvironmentUtils::AllowedDeepLinkOrigins(), EnvironmentSettings::DefaultDeepLinkOrigins());
    EnvironmentUtils::SetAllowedDeepLinkOrigins(
        {"https://dev.example.test:8443", "http://plain.example.test", "https://with.path.test/v1"});
    EXPECT_EQ(EnvironmentUtils::AllowedDeepLinkOrigins(),
              std::vector<std::string>{"https://dev.example.test:8443"});
    EXPECT_TRUE(EnvironmentUtils::IsAllowedDeepLinkEndpoint("https://dev.example.test:8443/v1"));
    EXPECT_FALSE(EnvironmentUtils::IsAllowedDeepLinkEndpoint("https://dev.example.test/v1"));
    EXPECT_FALSE(EnvironmentUtils::IsAllowedDeepLinkEndpoint("https://api.trelvik.example/v1"))
        << "the setting replaces the defaults";
}

}  // namespace
}  // namespace trelvik::testing
