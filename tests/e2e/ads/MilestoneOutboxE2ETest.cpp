// A watched ad's milestone against the development backend over real HTTP:
// posts that fail are sent again until the collector takes one, and the
// backend credits the ad once, across a restart of the app and of the
// backend.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/ads/TR_AdsSystem.h"
#include "tests/e2e/backend/ServerE2ETestSupport.h"
#include "tests/support/TestBackendKey.h"

namespace trelvik::testing {
namespace {

// Puts an app with an ads system on the backend and reads the result from both sides: the posts
// the app sent and the balance the backend holds.
class MilestoneOutboxE2ETest : public ServerE2ETest {
protected:
    void SetUp() override {
        ServerE2ETest::SetUp();
        remoteConfig["ad_system_config"] = R"({"request_balance_delay": 1.0})";
        // With both lists empty there is no ad unit to load, so milestones are the only ads work
        // in these tests.
        remoteConfig["ad_units_data"] = R"({"interstitial_units": [], "rewarded_units": []})";
    }

    // Serves for the first launch and for a restart after world.reset(). It has to run before the
    // ads pointer is used again, since the old one belonged to the world that is gone. The status
    // request comes before Initialize() and gives the app the user id that Balance() looks up.
    void BuildApp() {
        BuildOnBackend([](engine::World& w) { w.CreateObject("TR_AdsSystem")->AddComponent<TR_AdsSystem>(); });
        StatusOverHttp();
        ads = TR_AdsSystem::Instance();
        ads->Initialize();
    }

    // Needs a user the backend knows, so it may be called only after BuildApp(). The value is read
    // on the backend, not from the app's own copy.
    int Balance() const { return backend->User(ids->TrelvikUserIdText())->balance; }

    // One entry for each post, in the order sent, with failed tries included and repeats kept. The
    // size therefore counts the tries, and equal entries show a milestone sent again.
    std::vector<std::string> CollectorRequestIds() const {
        std::vector<std::string> found;
        for (const auto& request : recorder->requests)
            if (request.url == backend->CollectorEndpoint()) found.push_back(Payload(request).at("request_id"));
        return found;
    }

    TR_AdsSystem* ads = nullptr;
};

TEST_F(MilestoneOutboxE2ETest, AMilestoneWhoseFirstTwoPostsFailIsCreditedOnceWhenTheThirdGoesThrough) {
    BuildApp();
    const int before = Balance();
    // The two failures are of different kinds, an error status and a dropped connection without an
    // answer. Each is used up by one post, which leaves the third to go through.
    backend->FailNext("/collector", devbackend::DevFailure::Status(500), 1);
    backend->FailNext("/collector", devbackend::DevFailure::Dropped(), 1);
    ads->FireAdMilestone("app_resume_ad_watched", 50);
    // Three posts alone would not be enough, as the third may still be waiting for its answer. The
    // outbox is empty only once that answer has been handled.
    ASSERT_TRUE(Answered([&] { return CollectorRequestIds().size() == 3 && ads->Outbox().Size() == 0; }, 30));
    const auto requestIds = CollectorRequestIds();
    EXPECT_EQ(std::set<std::string>(requestIds.begin(), requestIds.end()).size(), 1u) << "one request id";
    EXPECT_EQ(Balance(), before + 50);
    // The balance is read again after everything is answered, so a credit that came late would
    // show.
    ASSERT_TRUE(AllAnswered());
    EXPECT_EQ(Balance(), before + 50) << "credited once";
}

TEST_F(MilestoneOutboxE2ETest, AMilestoneLeftInTheOutboxIsCreditedOnceAfterTheAppRestarts) {
    BuildApp();
    const std::string user = ids->TrelvikUserIdText();
    const int before = Balance();
    backend->FailNext("/collector", devbackend::DevFailure::Status(503), 1);
    ads->FireAdMilestone("app_resume_ad_watched", 50);
    ASSERT_TRUE(Answered([&] { return CollectorRequestIds().size() == 1 && recorder->PendingCount() == 0; }));
    // Gives the app a frame to handle the refusal before the outbox is read; the milestone must
    // still be in it.
    world->RunFrame();
    ASSERT_EQ(ads->Outbox().Size(), 1u);
    const auto firstId = CollectorRequestIds().front();
    // The app ends before its next try.
    ASSERT_TRUE(world->Prefs().Save());
    // The preferences have to be saved before the world goes, because the next launch can only
    // start from what is on disk.
    world.reset();
    recorder->requests.clear();

    BuildApp();
    // With a new user the credit would go to another account, and the comparison with the earlier
    // balance would mean nothing.
    ASSERT_EQ(ids->TrelvikUserIdText(), user);
    ASSERT_TRUE(Answered([&] { return !CollectorRequestIds().empty() && ads->Outbox().Size() == 0; }, 30));
    EXPECT_EQ(CollectorRequestIds().front(), firstId) << "sent again as it was";
    ASSERT_TRUE(AllAnswered());
    EXPECT_EQ(Balance(), before + 50);
}

TEST_F(MilestoneOutboxE2ETest, TheBackendKeepingItsStateAppliesAMilestoneSentAgainAfterItsRestartOnce) {
    // A backend that keeps its users and request ids in a folder.
    TemporaryFolder backendFolder;
    backend->Stop();
    devbackend::DevBackendOptions options;
    options.privateKey = testsupport::TestBackendKey();
    options.dataDir = backendFolder.Path();
    options.keepState = true;
    const auto start = Start();
    options.clock = [start] { return start; };
    backend = std::make_unique<devbackend::DevBackend>(options);
    backend->Start();
    // The new backend has endpoints of its own, so the configuration must name them before the app
    // is built.
    remoteConfig["trelvik_environment_data"] = nlohmann::json{{"api_endpoint", backend->ApiEndpoint()},
                                                              {"collector_endpoint", backend->CollectorEndpoint()},
                                                              {"environment_key", "development"}}
                                                   .dump();
    BuildApp();
    const int before = Balance();
    // Built once and sent twice, so both posts carry the same guid and the backend can recognise
    // the second as a repeat.
    const auto payload = server->BuildMilestonePayload("app_resume_ad_watched", 50, ServerEncryption::NewGuid());
    int delivered = 0;
    const auto send = [&] {
        bool done = false;
        server->SendMilestonePayload(payload, [&](const Server::MilestoneResult& result) {
            done = true;
            if (result.delivered) ++delivered;
        });
        ASSERT_TRUE(Answered([&] { return done; }));
    };
    send();
    EXPECT_EQ(Balance(), before + 50);

    // The running app keeps the endpoints it was given, so the restarted backend must listen on
    // the same port. The old one is stopped before the new one starts, which frees the port, and
    // the shared folder hands over the state.
    options.port = backend->Port();
    backend->Stop();
    backend = std::make_unique<devbackend::DevBackend>(options);
    backend->Start();
    send();
    EXPECT_EQ(delivered, 2) << "the repeat is answered as the first time";
    EXPECT_EQ(Balance(), before + 50) << "and not applied again";
}

}  // namespace
}  // namespace trelvik::testing
