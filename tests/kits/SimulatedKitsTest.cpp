/*
 * Checks the simulated attribution, consent and analytics kits by setting their answers, making
 * the app's calls and moving the World's time forward. Callbacks store what they receive in local
 * variables, which the tests inspect before and after the frame that should deliver it. Delays are
 * tested from both sides: nothing just short of the delay, the answer just after it. Withheld
 * answers are checked by running long stretches of game time and finding nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "kits/analytics/AnalyticsKit.h"
#include "kits/attribution/AttributionKit.h"
#include "kits/consent/ConsentKit.h"

namespace {

TEST(AttributionKitTest, TheConversionAnswerComesInAFrameAfterItsDelay) {
    engine::World world;
    kits::AttributionKit kit;
    std::vector<std::string> answers;
    kits::AttributionCallbacks callbacks;
    callbacks.onConversionDataSuccess = [&](const std::string& data) { answers.push_back(data); };
    kit.AnswerConversion(R"({"media_source":"x"})", 2.0);
    kit.Init("key", "app", callbacks);
    kit.Start();
    kit.Start();
    // The two runs add up to 2.1 seconds around the 2.0 second delay. The margin of 0.1 on either
    // side keeps the test from depending on the exact frame in which the delay ends.
    world.RunFor(1.9);
    EXPECT_TRUE(answers.empty());
    world.RunFor(0.2);
    EXPECT_EQ(answers, std::vector<std::string>{R"({"media_source":"x"})"}) << "once, however often started";
}

TEST(AttributionKitTest, AWithheldAnswerNeverComesUntilDelivered) {
    engine::World world;
    kits::AttributionKit kit;
    int failures = 0;
    kits::AttributionCallbacks callbacks;
    callbacks.onConversionDataFail = [&](const std::string&) { ++failures; };
    kit.WithholdConversion();
    kit.Init("key", "app", callbacks);
    kit.Start();
    world.RunFor(60);
    EXPECT_EQ(failures, 0);
    // Delivering by hand still only queues the callback: the count stays 0 until the next frame
    // runs.
    kit.DeliverConversionFailure("no network");
    EXPECT_EQ(failures, 0) << "delivered on the main thread, in a frame";
    world.RunFrame();
    EXPECT_EQ(failures, 1);
}

TEST(AttributionKitTest, InviteLinksAreMadeFromTheEncodedParametersOrFailedAsTold) {
    engine::World world;
    kits::AttributionKit kit;
    std::vector<std::string> links;
    std::vector<std::string> errors;
    kits::InviteLinkCallbacks receiver;
    receiver.onInviteLinkGenerated = [&](const std::string& link) { links.push_back(link); };
    receiver.onInviteLinkGeneratedFailure = [&](const std::string& error) { errors.push_back(error); };
    kit.SetAppInviteOneLinkID("Ab12");
    kit.GenerateUserInviteLink({{"pid", "User_invite"}, {"af_dp", "trelvik://"}, {"c", "a b&c"}}, receiver);
    EXPECT_TRUE(links.empty()) << "answered on the main thread, in a frame";
    world.RunFrame();
    EXPECT_EQ(links, std::vector<std::string>{
                         "https://trelvik.onelink.me/Ab12?pid=User_invite&af_dp=trelvik%3A%2F%2F&c=a%20b%26c"});
    ASSERT_EQ(kit.InviteLinkRequests().size(), 1u);
    EXPECT_EQ(kit.InviteLinkRequests()[0].oneLinkId, "Ab12");

    kit.FailInviteLinks("no template", 1.0);
    kit.GenerateUserInviteLink({}, receiver);
    world.RunFor(1.1);
    EXPECT_EQ(errors, std::vector<std::string>{"no template"});
    kit.WithholdInviteLinks();
    kit.GenerateUserInviteLink({}, receiver);
    world.RunFor(30);
    // One link from the first request and one error from the second make 2; the withheld third
    // request adds nothing even after 30 seconds.
    EXPECT_EQ(links.size() + errors.size(), 2u);
}

TEST(ConsentKitTest, TheSimulatedUserAnswersAfterTheDelayAndTheKitThenStopsAsking) {
    engine::World world;
    auto kit = std::make_shared<kits::ConsentKit>();
    kit->SetAnswer(kits::ConsentAnswer::Refuse);
    kit->SetAnswerDelay(3);
    std::optional<kits::ConsentReadyStatus> status;
    kit->Initialize([&](kits::ConsentReadyStatus ready) { status = ready; }, nullptr);
    world.RunFrame();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->shouldCollectConsent);

    std::optional<kits::ConsentInteraction> interaction;
    kit->ShowFirstLayer([&](kits::ConsentInteraction answer) { interaction = answer; });
    // 2.9 seconds is just short of the 3 second answer delay, and the next 0.2 carry it past.
    world.RunFor(2.9);
    EXPECT_FALSE(interaction);
    world.RunFor(0.2);
    EXPECT_EQ(interaction, kits::ConsentInteraction::DenyAll);

    // Already initialised in this process: ready at once, no longer asking.
    status.reset();
    kit->Initialize([&](kits::ConsentReadyStatus ready) { status = ready; }, nullptr);
    // No frame runs between the call and this check, so the second Initialize has to answer inside
    // the call. The reset above keeps the first answer from passing for it.
    ASSERT_TRUE(status);
    EXPECT_FALSE(status->shouldCollectConsent);
    // Both Initialize calls are counted, though the second found the kit already initialised.
    EXPECT_EQ(kit->InitializeCalls(), 2);
    EXPECT_EQ(kit->FirstLayerShown(), 1);
}

TEST(AnalyticsKitTest, RecordsEventsWithTheCollectionStateAndAnswersTheInstanceId) {
    engine::World world;
    kits::AnalyticsKit kit;
    kit.SetAnalyticsCollectionEnabled(false);
    kit.LogEvent("hidden");
    kit.SetAnalyticsCollectionEnabled(true);
    kit.LogEvent("seen", {{"count", std::int64_t{3}}});
    // An event logged while collection is off is still recorded. Each event keeps the state that
    // held when it was logged, so enabling collection later does not change the first one.
    ASSERT_EQ(kit.Events().size(), 2u);
    EXPECT_FALSE(kit.Events()[0].collected);
    EXPECT_TRUE(kit.Events()[1].collected);

    kit.SetInstanceId("abc");
    std::optional<std::string> id;
    kit.GetAppInstanceId([&](std::optional<std::string> answer) { id = answer; });
    EXPECT_FALSE(id);
    world.RunFrame();
    EXPECT_EQ(id, "abc");

    kit.SetThrowOnInstanceIdRequest(true);
    // The exception leaves the call itself, not a later frame. The request is counted all the
    // same, which makes 2 below.
    EXPECT_THROW(kit.GetAppInstanceId(nullptr), std::runtime_error);
    EXPECT_EQ(kit.InstanceIdRequests(), 2);
}

}  // namespace
