// The money safe against the development backend over real HTTP: the states
// the backend's safe gives, a key claim and an open, each sent again and
// counted once, an open whose answer is lost, and the request guards.

#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/earning/MoneySafeSystem.h"
#include "app/records/backend/RecordJson.h"
#include "tests/e2e/backend/ServerE2ETestSupport.h"

namespace trelvik::testing {
namespace {

using namespace std::chrono_literals;

// Drives the client's money safe and compares what it reports with what the backend holds.
// BuildSafe comes first in a test, since the other helpers use the safe, server and config it sets
// up. Changes made on the backend reach the safe through Refresh, which waits on a counter fed by
// the server's data-changed event, while DevState reads the backend directly. The tests send
// claims and opens through the safe, then check callbacks, recorded requests and both sides'
// state.
class MoneySafeE2ETest : public ServerE2ETest {
protected:
    // The refresh callback captures this fixture, so it is unsubscribed before the base class
    // takes its own parts down.
    void TearDown() override {
        subscriptions.clear();
        ServerE2ETest::TearDown();
    }

    // The backend client with the money safe, initialised, after the first refresh.
    void BuildSafe() {
        BuildOnBackend([this](engine::World& w) {
            safe = &w.CreateObject("MoneySafeSystem")->AddComponent<MoneySafeSystem>();
        });
        // The config has to report itself initialised before the safe is initialised.
        config->Initialize();
        ASSERT_TRUE(world->RunUntil([&] { return config->IsInitialized(); }, 5));
        safe->Initialize();
        // Subscribed before the first Refresh, which would otherwise wait for a count that does
        // not move.
        subscriptions.push_back(server->OnDataChanged.SubscribeScoped([this] { ++refreshes; }));
        Refresh();
        ASSERT_TRUE(safe->Data());
    }

    // The count is read before the request goes out, so an answer that comes quickly still counts
    // as new. Checking CanUpdateData first makes a server that is not ready fail there and not as
    // a timeout.
    void Refresh() {
        const int before = refreshes;
        ASSERT_TRUE(server->CanUpdateData());
        server->TryUpdateData();
        ASSERT_TRUE(Until([&] { return refreshes > before; }));
    }

    std::string UserId() const { return ids->TrelvikUserIdText(); }

    // The user as `GET /__dev/state` shows it.
    nlohmann::json DevState() const {
        // Asks the backend over a separate connection, so the result does not depend on what the
        // app has cached. On failure the returned json is null, and looking up a key in it gives
        // null, so a caller's comparison with a number fails as well.
        httplib::Client control("127.0.0.1", backend->Port());
        const auto answer = control.Get("/__dev/state");
        if (!answer || answer->status != 200) {
            ADD_FAILURE() << "GET /__dev/state did not answer";
            return {};
        }
        const auto state = nlohmann::json::parse(answer->body);
        for (const auto& user : state["users"])
            if (user["id"] == UserId()) return user;
        ADD_FAILURE() << "no user " << UserId() << " in GET /__dev/state";
        return {};
    }

    // Ids are read from the safe's current data. Index 0 is the daily mission and index 1 the ad
    // mission; an index past the end throws.
    std::int32_t MissionId(std::size_t index) const { return safe->GetMissions().at(index).id; }

    // Claims a mission and waits for the answer.
    bool Claim(std::int32_t missionId) {
        // True means the request was answered with success, not that keys were credited. A missing
        // answer also returns false, but has already failed the test through the EXPECT.
        std::optional<bool> result;
        safe->ClaimKeys(missionId, [&](bool ok) { result = ok; });
        EXPECT_TRUE(Until([&] { return result.has_value(); }));
        return result.value_or(false);
    }

    // Three keys: the daily mission's one and the ad mission's two.
    void CollectThreeKeys() {
        // Three counted ads complete the second mission, and the refresh brings that to the
        // client. The claims run one after the other because a claim made while another is under
        // way is dropped. The last refresh is needed for the safe to see 1 + 2 = 3 keys and become
        // Unlocked.
        ASSERT_TRUE(backend->CountMilestone(UserId(), "ad_special_offer_watched", 3));
        Refresh();
        ASSERT_TRUE(Claim(MissionId(0)));
        ASSERT_TRUE(Claim(MissionId(1)));
        Refresh();
        ASSERT_EQ(safe->GetState(), MoneySafeState::Unlocked);
    }

    std::optional<MoneySafeOpenResponse> Open() {
        // A separate flag is needed because an empty answer is a valid outcome of an open and
        // cannot mark "still waiting".
        bool done = false;
        std::optional<MoneySafeOpenResponse> answer;
        safe->OpenSafe([&](std::optional<MoneySafeOpenResponse> a) {
            answer = std::move(a);
            done = true;
        });
        EXPECT_TRUE(Until([&] { return done; }));
        return answer;
    }

    MoneySafeSystem* safe = nullptr;
    int refreshes = 0;
    std::vector<engine::ScopedSubscription> subscriptions;
};

TEST_F(MoneySafeE2ETest, TheBackendsSafeGivesTheState) {
    BuildSafe();
    EXPECT_EQ(safe->GetState(), MoneySafeState::Locked) << "the catalogue's safe: 0 of 3 keys, no unlock time";
    // With no unlock time the timer reads about minus one hour, not zero.
    EXPECT_NEAR(std::chrono::duration<double>(safe->GetNextSafeTimer()).count(), -3600.0, 5);
    const auto now = Server::SynchedTimeUtcNow();
    // A copy of the catalogue's safe, so fields the rows do not set, such as the target of three
    // keys, stay the same.
    MoneySafeData given = *safe->Data();
    struct Row {
        const char* name;
        std::optional<std::string> unlocksAt;
        std::int32_t keys;
        bool off;
        MoneySafeState state;
    };
    // The rows pin the order of the checks: an unlock time ahead gives OnCooldown even with 3 of 3
    // keys, and an unreadable time counts as a cooldown, not as no time. Without an unlock time
    // the keys decide: 2 of 3 is Locked, 3 of 3 is Unlocked.
    const std::vector<Row> rows = {
        {"no safe", std::nullopt, 0, true, MoneySafeState::Inactive},
        {"unlocks in two hours", TimeStamp::FormatRoundTrip(now + 2h), 3, false, MoneySafeState::OnCooldown},
        {"an unlock time that cannot be read", "garbage", 3, false, MoneySafeState::OnCooldown},
        {"keys below the target", std::nullopt, 2, false, MoneySafeState::Locked},
        {"keys at the target", std::nullopt, 3, false, MoneySafeState::Unlocked},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        given.unlocks_at = row.unlocksAt;
        given.current_keys = row.keys;
        ASSERT_TRUE(backend->SetMoneySafe(UserId(), row.off ? std::nullopt : std::optional(given)));
        Refresh();
        EXPECT_EQ(safe->GetState(), row.state);
        EXPECT_EQ(safe->Enabled(), !row.off);
    }
}

TEST_F(MoneySafeE2ETest, AClaimSentAgainCountsItsKeysOnce) {
    BuildSafe();
    ASSERT_TRUE(backend->CountMilestone(UserId(), "ad_special_offer_watched", 3));  // as /__dev/milestone
    Refresh();
    // The daily mission can be claimed from the start; the three ads add the second.
    ASSERT_EQ(safe->GetNumberOfClaimableTasks(), 2);
    const std::int32_t ads = MissionId(1);

    std::vector<bool> results;
    // Counts callbacks of claims that are expected to be ignored. It stays 0 because a dropped
    // claim does not call back at all, not even with false.
    int dropped = 0;
    safe->ClaimKeys(ads, [&](bool ok) { results.push_back(ok); });
    safe->ClaimKeys(MissionId(0), [&](bool) { ++dropped; });  // another claim is on its way
    safe->ClaimKeys(ads, [&](bool) { ++dropped; });           // this one is being claimed
    ASSERT_TRUE(Until([&] { return !results.empty(); }));
    ASSERT_TRUE(Until([&] { return recorder->PendingCount() == 0; }));
    EXPECT_EQ(results, std::vector<bool>{true});
    const auto payloads = PayloadsTo("/money_safe/claim_keys");
    ASSERT_EQ(payloads.size(), 1u);
    EXPECT_EQ(payloads[0]["task_id"], ads);
    EXPECT_EQ(payloads[0]["trelvik_user_id"], UserId());

    // Until the next answer the mission stays being claimed: a tap sends nothing.
    EXPECT_TRUE(safe->IsClaiming(ads));
    safe->ClaimKeys(ads, [&](bool) { ++dropped; });
    // The refresh ends the claiming state and marks the mission claimed. The payload count is
    // still one, so the tap before it sent nothing.
    Refresh();
    EXPECT_EQ(PayloadsTo("/money_safe/claim_keys").size(), 1u);
    EXPECT_EQ(dropped, 0);
    EXPECT_FALSE(safe->IsClaiming(ads));
    EXPECT_TRUE(safe->GetMissions().at(1).claimed);
    EXPECT_EQ(safe->GetCurrentMainProgress(), 2);

    // Sent again after that, the backend refuses it and credits nothing.
    EXPECT_TRUE(Claim(ads)) << "a 2xx answer, whatever it says";
    EXPECT_EQ(DevState()["money_safe"]["current_keys"], 2);
    Refresh();
    EXPECT_EQ(safe->GetCurrentMainProgress(), 2);
}

TEST_F(MoneySafeE2ETest, AnOpenSentAgainCreditsTheSafeOnceAndARefusalRefreshes) {
    BuildSafe();
    CollectThreeKeys();
    // Read after the keys are in, so the later differences come from the open alone.
    const std::int32_t before = DevState()["balance"];
    const int refreshed = refreshes;

    std::optional<MoneySafeOpenResponse> answer;
    int dropped = 0;
    bool done = false;
    safe->OpenSafe([&](std::optional<MoneySafeOpenResponse> a) {
        answer = std::move(a);
        done = true;
    });
    // Made while the first open is under way, so it is dropped without a callback.
    safe->OpenSafe([&](std::optional<MoneySafeOpenResponse>) { ++dropped; });
    ASSERT_TRUE(Until([&] { return done; }));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error, "");
    EXPECT_FLOAT_EQ(answer->earnings, 0.5f);
    EXPECT_EQ(dropped, 0);
    // Earnings of 0.5 in the answer match 50000 in the backend's balance.
    EXPECT_EQ(DevState()["balance"], before + 50000);
    // Gives an unwanted refresh time to arrive before the count is compared.
    world->RunFor(1);
    EXPECT_EQ(refreshes, refreshed) << "after an open that worked the screen asks for the refresh";

    Refresh();
    // The opened safe has been replaced by the next one, which starts with a wait of 24 hours.
    EXPECT_EQ(safe->Data()->id, 2);
    EXPECT_EQ(safe->GetState(), MoneySafeState::OnCooldown);
    EXPECT_NEAR(std::chrono::duration<double>(safe->GetNextSafeTimer()).count(), 24 * 3600.0, 5);

    answer = Open();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error, "locked");
    // One of the two is the explicit Refresh above, the other follows the refusal.
    ASSERT_TRUE(Until([&] { return refreshes == refreshed + 2; })) << "a refused open refreshes by itself";
    EXPECT_EQ(DevState()["balance"], before + 50000);
    // The first open and the refused one; the dropped call sent no request.
    EXPECT_EQ(PayloadsTo("/money_safe/open").size(), 2u);
}

TEST_F(MoneySafeE2ETest, AnOpenWhoseAnswerIsLostIsFollowedByOneRefreshThatShowsTheNewSafe) {
    BuildSafe();
    CollectThreeKeys();
    const std::int32_t before = DevState()["balance"];
    const int refreshed = refreshes;
    // The backend opens the safe after the app has given up waiting.
    backend->FailNext("/money_safe/open", devbackend::DevFailure::Delayed(10500ms));
    bool done = false;
    std::optional<MoneySafeOpenResponse> answer;
    safe->OpenSafe([&](std::optional<MoneySafeOpenResponse> a) {
        answer = std::move(a);
        done = true;
    });
    // The limit of 20 leaves room for the app's own timeout, which comes before the delayed
    // answer.
    ASSERT_TRUE(Until([&] { return done; }, 20));
    EXPECT_FALSE(answer) << "timed out";
    // The refresh waits in the transport until the backend has opened the safe.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Sleeps in real time without running the world. The deadline ends the loop if the safe is not
    // replaced, and the checks below then fail.
    while (DevState()["money_safe"]["id"] != 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(Until([&] { return refreshes > refreshed && recorder->PendingCount() == 0; }));
    // Extra time for a second refresh to show itself, so that the count proves there was exactly
    // one.
    world->RunFor(2);
    EXPECT_EQ(refreshes, refreshed + 1);
    EXPECT_EQ(safe->Data()->id, 2);
    EXPECT_EQ(safe->GetState(), MoneySafeState::OnCooldown);
    EXPECT_EQ(DevState()["balance"], before + 50000);
}

TEST_F(MoneySafeE2ETest, FailedClaimsAndOddOpenAnswersReachTheirCompletion) {
    BuildSafe();
    backend->FailNext("/money_safe/claim_keys", devbackend::DevFailure::Status(500));
    EXPECT_FALSE(Claim(MissionId(0)));
    // Unlike a successful claim, a failed one stops being claimed without waiting for a refresh.
    EXPECT_FALSE(safe->IsClaiming(MissionId(0))) << "a failed claim can be tapped again";
    backend->FailNext("/money_safe/claim_keys", devbackend::DevFailure::Dropped());
    EXPECT_FALSE(Claim(MissionId(0)));
    EXPECT_EQ(DevState()["money_safe"]["current_keys"], 0);

    // An answer carrying both an error and earnings is handed on unchanged. 0.25 is exact in a
    // float, so comparing for equality works.
    backend->FailNext("/money_safe/open",
                      devbackend::DevFailure::Status(200, nlohmann::json{{"error", "x"}, {"earnings", 0.25}}));
    auto answer = Open();
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, (MoneySafeOpenResponse{"x", 0.25f}));
    devbackend::DevFailure empty;
    empty.html = "";
    backend->FailNext("/money_safe/open", empty);
    EXPECT_FALSE(Open()) << "an empty answer";
}

}  // namespace
}  // namespace trelvik::testing
