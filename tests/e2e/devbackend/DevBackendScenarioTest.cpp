/*
 * Arms the development backend's scenarios one after another and checks what a client gets back
 * for each. Apart from the name test, the tests use the fixture's in-process backend: they set a
 * scenario for the backend or for one user, send a request sealed by the app's code, and read the
 * opened Reply. The scenario stays in the backend between requests, so the order of arming and
 * posting matters. Users come from a status request that must answer 200, which is why they are
 * made before a failing scenario is armed, or under Normal in between.
 */
#include <condition_variable>
#include <mutex>
#include <thread>

#include "app/records/backend/StatusData.h"
#include "tests/e2e/devbackend/DevBackendTestSupport.h"

namespace devbackendtest {
namespace {

using devbackend::Scenario;
using trelvik::ParseRecord;
using trelvik::StatusData;

// The round trip alone would still pass if a name were changed on both sides, so two names are
// also pinned as literal text. Matching is exact: the capitalised "Banned" gives no scenario.
TEST(DevBackendScenarioNames, EveryScenarioHasANameThatParsesBack) {
    for (const Scenario scenario : devbackend::AllScenarios()) {
        EXPECT_EQ(devbackend::ParseScenario(devbackend::ScenarioName(scenario)), scenario);
    }
    EXPECT_EQ(devbackend::ParseScenario("region"), Scenario::Region);
    EXPECT_EQ(devbackend::ParseScenario("server-error"), Scenario::ServerError);
    EXPECT_FALSE(devbackend::ParseScenario("Banned"));
    EXPECT_FALSE(devbackend::ParseScenario(""));
}

TEST_F(DevBackendTest, StatusAnswersFollowTheScenario) {
    const std::string userId = NewUser();
    // One row holds the status fields expected under one scenario. Scenarios that refuse, drop or
    // delay the answer are not in the table; they have tests of their own below.
    struct Case {
        Scenario scenario;
        std::string banStatus;
        std::string banReason;
        int rollingLimit;
        bool vpnExpiry;
        bool adFallback;
        bool ping;
        bool gdpr;
    };
    const Case cases[] = {
        {Scenario::Normal, "not_banned", "", 0, false, false, false, false},
        {Scenario::Banned, "banned", "", 0, false, false, false, false},
        {Scenario::BannedRollingLimit, "banned", "rolling_accounts_limit", 3, false, false, false, false},
        {Scenario::VpnBan, "banned", "", 0, true, false, false, false},
        {Scenario::Restricted, "restricted", "", 0, false, false, false, false},
        {Scenario::AdFallback, "not_banned", "", 0, false, true, false, false},
        {Scenario::Ping, "not_banned", "", 0, false, false, true, false},
        {Scenario::Gdpr, "not_banned", "", 0, false, false, false, true},
    };
    // The same user goes through every row, so an answer must reflect the current scenario alone.
    // Restricted follows VpnBan, for example, and must show no expiry left over from it.
    for (const auto& c : cases) {
        const std::string name(devbackend::ScenarioName(c.scenario));
        backend->SetScenario(c.scenario);
        const Reply reply = Post("/v1/user/check_status", json::object(), Stamp(userId));
        ASSERT_EQ(reply.status, 200) << name;
        // The raw JSON is kept next to the parsed record because only it tells an absent member
        // from one with a default value.
        const json answer = reply.Json();
        const auto status = ParseRecord<StatusData>(reply.plain);
        EXPECT_EQ(status.trelvik_user_id, userId) << name;
        EXPECT_EQ(status.ban_status, c.banStatus) << name;
        EXPECT_EQ(status.ban_reason, c.banReason) << name;
        EXPECT_EQ(status.face_accounts_rolling_limit, c.rollingLimit) << name;
        EXPECT_EQ(status.use_ad_fallback, c.adFallback) << name;
        EXPECT_EQ(status.ping_required, c.ping) << name;
        EXPECT_EQ(answer.contains("gdpr_request"), c.gdpr) << name << ": only a GDPR test carries the member";
        if (c.vpnExpiry) {
            // The fixture's clock stands still at 03:04:05, so the expiry can be compared as exact
            // text: 03:04:05 plus one hour is 04:04:05, with seven fraction digits.
            EXPECT_EQ(status.vpn_ban_expires_at, "2026-01-02T04:04:05.0000000Z") << "an hour after the server time";
            EXPECT_TRUE(status.show_vpn_reminder);
        } else {
            EXPECT_EQ(status.vpn_ban_expires_at, "") << name;
        }
    }
}

TEST_F(DevBackendTest, TheGdprScenarioSendsItsRequestOncePerArming) {
    const std::string userId = NewUser();
    // Each call sends a real status request and so uses up a pending GDPR request. The number and
    // order of the calls below are part of the test.
    const auto carries = [&] {
        const Reply reply = Post("/v1/user/check_status", json::object(), Stamp(userId));
        EXPECT_EQ(reply.status, 200);
        return ParseRecord<StatusData>(reply.plain).gdpr_request;
    };
    backend->SetScenario(Scenario::Gdpr);
    EXPECT_TRUE(carries());
    EXPECT_FALSE(carries()) << "the user has been asked again: the next answers are plain";
    // Setting the scenario that is already set is not a no-op: it arms the request anew.
    backend->SetScenario(Scenario::Gdpr);
    EXPECT_TRUE(carries()) << "arming it again sends it again";
    EXPECT_TRUE(backend->SetUserScenario(userId, Scenario::Gdpr));
    EXPECT_TRUE(carries()) << "arming it for the user sends it again";
    EXPECT_FALSE(carries());
}

TEST_F(DevBackendTest, ARestrictedRegionAnswers422PlainOrSealed) {
    backend->SetScenario(Scenario::Region);
    // A device id without a user id would normally create a user, so the empty user list below
    // shows that the refusal comes before creation.
    const Reply plain = Post("/v1/user/check_status", json::object(), Stamp("", "idfv-1"));
    EXPECT_EQ(plain.status, 422);
    EXPECT_FALSE(plain.sealed);
    // Json() reads the text that DecryptResponse returned, so this also shows that the app's code
    // passes an unsealed error body through.
    EXPECT_EQ(plain.Json(), json({{"error", "not_supported_country"}}));
    EXPECT_TRUE(backend->UserIds().empty()) << "no user is made for a refused region";

    backend->SetScenario(Scenario::RegionSealed);
    const Reply sealed = Post("/v1/user/check_status", json::object(), Stamp("", "idfv-1"));
    EXPECT_EQ(sealed.status, 422);
    EXPECT_TRUE(sealed.sealed);
    // Fatal because plain stays empty when the envelope does not open, and Json() would then have
    // nothing to parse.
    ASSERT_TRUE(sealed.opened);
    EXPECT_EQ(sealed.Json(), json({{"error", "not_supported_country"}}));

    backend->SetScenario(Scenario::Region);
    // The status request behind NewUser would be refused under Region, so the user is made under
    // Normal and Region is armed again afterwards.
    const std::string userId = [&] {
        backend->SetScenario(Scenario::Normal);
        return NewUser("idfv-2");
    }();
    backend->SetScenario(Scenario::Region);
    EXPECT_EQ(Post("/v1/user/balance", std::nullopt, Stamp(userId)).status, 200)
        << "the region answer belongs to the status request";
}

TEST_F(DevBackendTest, AServerErrorAnswers500ToEveryRequestUntilTheScenarioChanges) {
    const std::string userId = NewUser();
    backend->SetScenario(Scenario::ServerError);
    for (const char* path : {"/v1/user/check_status", "/v1/user/balance", "/v1/user/payouts"}) {
        const Reply reply = Post(path, json::object(), Stamp(userId));
        EXPECT_EQ(reply.status, 500) << path;
        EXPECT_EQ(reply.Json(), json({{"error", "server_error"}})) << path;
    }
    EXPECT_EQ(Collect("milestone", json{{"name", "app_resume_ad_watched"}, {"coins", 50}}, Stamp(userId)).status, 500);
    // BalanceOf reads the backend object directly and not over HTTP, so it works while the API
    // routes answer 500.
    EXPECT_EQ(BalanceOf(userId), 0) << "a failed milestone credits nothing";
    EXPECT_EQ(Get("/ping", {{"Api-Key", backend->PingKey()}}).status, 204) << "the ping host is not the API";
    backend->SetScenario(Scenario::Normal);
    EXPECT_EQ(Post("/v1/user/balance", std::nullopt, Stamp(userId)).status, 200);
}

TEST_F(DevBackendTest, AUsersOwnScenarioOverridesTheBackendsForThatUserOnly) {
    const std::string banned = NewUser("idfv-banned");
    const std::string other = NewUser("idfv-other");
    ASSERT_TRUE(backend->SetUserScenario(banned, Scenario::Banned));
    EXPECT_FALSE(backend->SetUserScenario("nobody", Scenario::Banned));
    EXPECT_EQ(Post("/v1/user/check_status", json::object(), Stamp(banned)).Json()["ban_status"], "banned");
    // The stamp has no user id here. The backend finds the existing user by device id and still
    // applies that user's own scenario.
    EXPECT_EQ(Post("/v1/user/check_status", json::object(), Stamp("", "idfv-banned")).Json()["ban_status"], "banned")
        << "found by device id too";
    EXPECT_EQ(Post("/v1/user/check_status", json::object(), Stamp(other)).Json()["ban_status"], "not_banned");

    backend->SetScenario(Scenario::ServerError);
    EXPECT_EQ(Post("/v1/user/check_status", json::object(), Stamp(banned)).status, 200) << "its own scenario holds";
    EXPECT_EQ(Post("/v1/user/check_status", json::object(), Stamp(other)).status, 500);

    // Clearing the override uncovers whatever the backend has set at that moment. That is
    // ServerError, so a 500 proves the fallback where a 200 could not.
    ASSERT_TRUE(backend->SetUserScenario(banned, std::nullopt));
    EXPECT_EQ(Post("/v1/user/check_status", json::object(), Stamp(banned)).status, 500) << "back to the backend's";
}

TEST_F(DevBackendTest, ADroppedConnectionAndASlowAnswerFailAtTransportLevel) {
    const std::string userId = NewUser();
    backend->SetScenario(Scenario::Drop);
    const Reply dropped = Post("/v1/user/balance", std::nullopt, Stamp(userId));
    // Only a 200 is ruled out, as the client may report a cut connection in more than one way; the
    // body must be empty in any case.
    EXPECT_NE(dropped.status, 200) << "no complete answer";
    EXPECT_TRUE(dropped.body.empty());

    auto options = Options();
    options.scenario = Scenario::Slow;
    options.slowAnswerDelay = std::chrono::milliseconds(1500);
    StartBackend(options);
    // StartBackend replaced the backend, and the earlier user went with it. The new one is made
    // under Normal, so that its creation does not depend on the delay.
    const std::string slowUser = [&] {
        backend->SetScenario(Scenario::Normal);
        return NewUser();
    }();
    backend->SetScenario(Scenario::Slow);
    // The second argument is in microseconds: 0.3 s is well under the 1.5 s delay, so the client
    // gives up and the status stays 0. The 5 s set afterwards leaves room for the delay.
    client->set_read_timeout(0, 300000);
    EXPECT_EQ(Post("/v1/user/balance", std::nullopt, Stamp(slowUser)).status, 0) << "past the client's time-out";
    client->set_read_timeout(5, 0);
    const auto started = std::chrono::steady_clock::now();
    const Reply patient = Post("/v1/user/balance", std::nullopt, Stamp(slowUser));
    EXPECT_EQ(patient.status, 200) << "a patient client gets the answer";
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1500));
}

TEST_F(DevBackendTest, StopEndsAHeldAnswerAtOnce) {
    auto options = Options();
    options.slowAnswerDelay = std::chrono::seconds(60);
    std::mutex mutex;
    std::condition_variable held;
    bool holding = false;
    // The log line is the only sign that a request has reached the hold. The flag is set under the
    // mutex and checked by the waiter, so a notification that comes before the wait is not lost.
    options.log = [&](const std::string& line) {
        if (line.rfind("holding ", 0) == 0) {
            std::lock_guard lock(mutex);
            holding = true;
            held.notify_all();
        }
    };
    StartBackend(options);
    const std::string userId = NewUser();
    backend->SetScenario(Scenario::Slow);
    Reply reply;
    // Marks a reply not yet written, since 0 already means that no HTTP answer came.
    reply.status = -1;
    // Post blocks until the request ends, so it needs its own thread while this one calls Stop.
    std::thread request([&] { reply = Post("/v1/user/balance", std::nullopt, Stamp(userId)); });
    {
        std::unique_lock lock(mutex);
        // Stopping before the answer is held would prove nothing about ending a hold, so the test
        // waits for the log line first.
        ASSERT_TRUE(held.wait_for(lock, std::chrono::seconds(10), [&] { return holding; }));
    }
    const auto started = std::chrono::steady_clock::now();
    backend->Stop();
    // The join comes before reply is read, because the other thread writes it.
    request.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << "not the 60-second hold";
    EXPECT_NE(reply.status, 200);
    EXPECT_FALSE(backend->IsRunning());
}

}  // namespace
}  // namespace devbackendtest
