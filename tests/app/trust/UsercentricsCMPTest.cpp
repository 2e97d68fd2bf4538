/*
 * Tests the consent platform wrapper against a simulated kit whose delays, errors and answers each
 * test chooses. Time is the world's virtual clock, so waits of many seconds pass instantly and the
 * moments of time-outs and retries can be checked exactly. The tests cover the blocking and the
 * background initialisation, the hand-over of answers to the main thread, the callbacks of the
 * first layer and the check of required purposes. The number of initialise calls the kit received
 * shows whether a retry took place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/core/lifecycle/Dispatcher.h"
#include "app/trust/UsercentricsCMP.h"
#include "engine/scene/World.h"
#include "kits/consent/ConsentKit.h"

namespace trelvik {
namespace {

// The platform over a fresh simulated kit, its time-outs and retries on the
// virtual clock, owned by the world's dispatcher (which also takes the kit's
// off-thread answers).
class UsercentricsPlatform : public ::testing::Test {
protected:
    void SetUp() override {
        // The queue of pending calls is static and outlives a world, so leftovers of an earlier
        // test are dropped before and after each one.
        Dispatcher::DiscardPending();
        kit = std::make_shared<kits::ConsentKit>();
        kits::InstallConsent(kit);
        world = std::make_unique<engine::World>();
        world->Build([&] { owner = &world->CreateObject("Dispatcher")->AddComponent<Dispatcher>(); });
        // Created last, as it needs the dispatcher of the built world and is meant to find the
        // installed kit.
        platform = std::make_unique<UsercentricsCMP>(*owner, "");
    }
    void TearDown() override {
        // Goes before the world, because its routines run on the dispatcher that the world owns.
        platform.reset();
        world.reset();
        kits::InstallConsent(nullptr);
        Dispatcher::DiscardPending();
    }

    // Starts the blocking initialisation and notes when it finishes.
    void StartBlocking() {
        // The routine gets its values as parameters and not as captures: parameters are copied
        // into the coroutine's frame, while captures would be gone with the temporary lambda at
        // the first suspension.
        world->Routines().Start(
            [](UsercentricsCMP* cmp, std::shared_ptr<std::optional<double>> at,
               engine::World* w) -> engine::Routine {
                co_await cmp->InitializeBlocking();
                *at = w->Time();
            }(platform.get(), blockingDone, world.get()),
            owner);
    }

    std::shared_ptr<kits::ConsentKit> kit;
    std::unique_ptr<engine::World> world;
    Dispatcher* owner = nullptr;
    std::unique_ptr<UsercentricsCMP> platform;
    // Empty until the blocking routine ends, then the virtual time of that moment. It is shared so
    // that the routine holds its own reference to it.
    std::shared_ptr<std::optional<double>> blockingDone = std::make_shared<std::optional<double>>();
};

// The kit answers after 15 s, but the attempt ends at 10 s. The second attempt starts at about
// 10.1 s; the first answer arrives at 15 s and completes it, within the 6 s run. Its own answer is
// due at about 25.1 s, inside the last 20 s, and must not raise the success count to 2.
TEST_F(UsercentricsPlatform, TheBlockingAttemptGivesUpAfterTenSecondsAndALateAnswerFinishesOnlyTheCurrentAttempt) {
    kit->SetInitializeDelay(15);
    StartBlocking();
    world->RunFor(9.9);
    EXPECT_FALSE(blockingDone->has_value());
    world->RunFor(0.2);
    ASSERT_TRUE(blockingDone->has_value());
    EXPECT_NEAR(**blockingDone, 10.0, 0.1);
    EXPECT_FALSE(platform->IsInitialized());

    // The background attempt that the start-up starts next: the late answer
    // of the first attempt completes it, once; its own answer changes nothing.
    int successes = 0;
    platform->InitializeNonBlocking([&] { ++successes; });
    EXPECT_EQ(kit->InitializeCalls(), 2);
    world->RunFor(6);
    EXPECT_TRUE(platform->IsInitialized());
    EXPECT_EQ(successes, 1);
    world->RunFor(20);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(kit->InitializeCalls(), 2) << "no retry: nothing failed";
}

TEST_F(UsercentricsPlatform, AnAnsweredAttemptCancelsItsTimeOutSoItCannotEndALaterAttempt) {
    kit->SetInitializeDelay(5);
    kit->SetInitializeError("network");
    StartBlocking();
    world->RunFor(5.5);
    ASSERT_TRUE(blockingDone->has_value()) << "the kit's error finished the attempt";

    // A later attempt the kit holds: the first attempt's time-out (due at
    // 10 s) must not finish it with "Timeout" and start a retry.
    kit->SetInitializeError(std::nullopt);
    kit->SetWithholdInitialize(true);
    platform->InitializeNonBlocking([] {});
    // Runs from 5.5 s to 35.5 s, well past the old time-out at 10 s and the retry that would
    // follow ten seconds after it.
    world->RunFor(30);
    EXPECT_EQ(kit->InitializeCalls(), 2) << "no retry: the held attempt is still in progress";
}

// The first call fails right away and the retries follow at about 10, 20, 30, 40 and 50 s, which
// makes six calls. The run goes on to 80 s to show that no further one comes.
TEST_F(UsercentricsPlatform, AKitThatAlwaysFailsIsRetriedFiveTimesTenSecondsApart) {
    kit->SetInitializeError("offline");
    platform->InitializeNonBlocking([] {});
    std::vector<int> calls;
    for (int second = 0; second < 80; ++second) {
        world->RunFor(1);
        // Entry i holds the count after i + 1 seconds, so calls[8] is taken at 9 s and calls[11]
        // at 12 s, on either side of the first retry.
        calls.push_back(kit->InitializeCalls());
    }
    EXPECT_EQ(kit->InitializeCalls(), 6) << "the first call and five retries";
    EXPECT_EQ(calls[8], 1);
    EXPECT_EQ(calls[11], 2) << "the first retry ten seconds after the failure";
    EXPECT_EQ(calls[79], 6);
}

TEST_F(UsercentricsPlatform, AnswersFromTheKitsOwnThreadAreHandedToTheMainThread) {
    kit->SetAnswerFromOwnThread(true);
    kit->SetAnswerDelay(1);
    const auto mainThread = std::this_thread::get_id();
    std::optional<std::thread::id> readyOn;
    platform->InitializeNonBlocking([&] { readyOn = std::this_thread::get_id(); });
    world->RunFor(1);
    ASSERT_TRUE(readyOn.has_value());
    EXPECT_EQ(*readyOn, mainThread);

    std::optional<std::thread::id> answeredOn;
    std::optional<UserResponse> answer;
    platform->ShowFirstLayer(
        [&](UserResponse response) {
            answer = response;
            answeredOn = std::this_thread::get_id();
        },
        {});
    world->RunFor(2);
    // An empty optional never equals a value, so this also fails when no answer came, and it
    // protects the read of answeredOn, which the same callback sets.
    ASSERT_EQ(answer, UserResponse::AcceptAll);
    EXPECT_EQ(*answeredOn, mainThread);
}

// Closing is not a response: a caller that waits for a choice has to handle the close callback
// too, or it would wait forever.
TEST_F(UsercentricsPlatform, ALayerLeftWithoutAChoiceCallsOnlyItsCloseCallback) {
    kit->SetAnswer(kits::ConsentAnswer::Close);
    int responses = 0;
    int closes = 0;
    platform->ShowFirstLayer([&](UserResponse) { ++responses; }, [&] { ++closes; });
    world->RunFor(2);
    EXPECT_EQ(responses, 0);
    EXPECT_EQ(closes, 1);
}

TEST_F(UsercentricsPlatform, TheMinimumRequirementsNeedEveryRequiredPurposeListedAndGranted) {
    using Purpose = kits::ConsentTcfPurpose;
    using Purposes = std::vector<Purpose>;
    struct Case {
        const char* name;
        std::vector<int> required;
        std::optional<kits::ConsentTcfData> data;
        bool met;
    };
    // A purpose holds its number, the consent and the legitimate interest, and either of the two
    // is enough. In "second blocks", purpose 1 passes by consent, but purpose 2 has no consent and
    // an unknown interest, which counts as no, so the whole check fails. Missing data fails only
    // when something is required.
    const std::vector<Case> cases{
        {"nothing required, no data", {}, std::nullopt, true},
        {"no TCF data", {1}, std::nullopt, false},
        {"consent", {1}, kits::ConsentTcfData{Purposes{{1, true, std::nullopt}}}, true},
        {"legitimate interest", {1}, kits::ConsentTcfData{Purposes{{1, false, true}}}, true},
        {"neither", {1}, kits::ConsentTcfData{Purposes{{1, false, false}}}, false},
        {"second blocks", {1, 2}, kits::ConsentTcfData{Purposes{{1, true, false}, {2, false, std::nullopt}}}, false},
        {"not listed", {1, 2}, kits::ConsentTcfData{Purposes{{1, true, true}}}, false},
        {"no purpose list", {1}, kits::ConsentTcfData{std::nullopt}, false},
    };
    for (const auto& c : cases) {
        kit->SetTcfData(c.data);
        // Stays empty if the callback is not called, which matches neither true nor false. The
        // world does not run before the comparison, so the answer has to come within the call.
        std::optional<bool> met;
        platform->CheckMinimumConsentRequirements(c.required, [&](bool answer) { met = answer; });
        EXPECT_EQ(met, c.met) << c.name;
    }
}

}  // namespace
}  // namespace trelvik
