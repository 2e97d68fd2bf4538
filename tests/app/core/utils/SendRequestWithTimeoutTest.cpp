/*
 * Checks a routine that sends one HTTP request and limits how long it waits for the answer. A
 * scripted client delivers replies after set delays on the world's virtual clock, so a wait of 100
 * seconds costs no real time. The outcome is written into a response object that the test and the
 * routine share.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/core/utils/HalvoricUtility_Requests.h"
#include "app/core/utils/HalvoricUtility_Tasks.h"
#include "engine/net/ScriptedHttpClient.h"
#include "engine/scene/World.h"

namespace trelvik {
namespace {

using engine::HttpError;
using engine::HttpMethod;

class SendRequestWithTimeoutTest : public ::testing::Test {
protected:
    SendRequestWithTimeoutTest() {
        world.SetTargetFrameRate(10);
        http.Attach(world);
    }
    // Detaches the client in the destructor body, before any member is destroyed and thus while
    // the world still exists.
    ~SendRequestWithTimeoutTest() override { http.Detach(); }

    void Send(int timeout) {
        world.Routines().Start(HalvoricUtility_Requests::SendRequestWithTimeout(
            &http, engine::HttpRequest(HttpMethod::Get, kUrl), timeout, answer));
    }

    static constexpr const char* kUrl = "https://games.test/v1/test_devices";
    engine::World world;
    engine::ScriptedHttpClient http;
    // Created up front because the routine fills it in place. Shared ownership keeps it valid for
    // both sides.
    std::shared_ptr<engine::HttpResponse> answer = std::make_shared<engine::HttpResponse>();
};

TEST_F(SendRequestWithTimeoutTest, AnAnswerWithinTheTimeoutIsPassedOn) {
    http.On(HttpMethod::Get, kUrl).Reply(200, R"(["device-1"])").AfterSeconds(1);
    Send(5);
    world.RunFor(2);
    EXPECT_TRUE(answer->IsSuccess());
    EXPECT_EQ(answer->BodyText(), R"(["device-1"])");
}

TEST_F(SendRequestWithTimeoutTest, AtTheTimeoutTheRequestIsAbortedAndReportedAsTimedOut) {
    http.On(HttpMethod::Get, kUrl).Reply(200, "late").AfterSeconds(10);
    Send(5);
    // The checks sit on either side of the limit, at 4.9 and 5.1 seconds, so ending too early or
    // too late both fail.
    world.RunFor(4.9);
    EXPECT_EQ(http.PendingCount(), 1u);
    world.RunFor(0.2);
    EXPECT_EQ(answer->error, HttpError::Timeout);
    EXPECT_EQ(answer->errorText, "Request timeout");
    EXPECT_EQ(http.PendingCount(), 0u) << "the request was aborted";
    world.RunFor(10);
    EXPECT_EQ(answer->error, HttpError::Timeout) << "the late answer never arrives";
}

// An error status counts as an answer: the 503 arrives with its code and is not turned into a
// timeout.
TEST_F(SendRequestWithTimeoutTest, InfiniteWaitsForTheAnswer) {
    http.On(HttpMethod::Get, kUrl).Reply(503, "busy").AfterSeconds(100);
    Send(HalvoricUtility_Tasks::Infinite);
    world.RunFor(101);
    EXPECT_EQ(answer->error, HttpError::HttpStatus);
    EXPECT_EQ(answer->statusCode, 503);
}

TEST_F(SendRequestWithTimeoutTest, WithoutAClientTheAnswerIsAnInvalidRequest) {
    world.Routines().Start(HalvoricUtility_Requests::SendRequestWithTimeout(
        nullptr, engine::HttpRequest(HttpMethod::Get, kUrl), 5, answer));
    // No frame has run, so the missing client must be reported during Start.
    EXPECT_EQ(answer->error, HttpError::InvalidRequest);
}

}  // namespace
}  // namespace trelvik
