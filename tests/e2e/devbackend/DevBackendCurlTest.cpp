// The app's own HTTP client against the development backend: real sockets on
// loopback, the client pumped by a world on the virtual clock, every wait
// bounded in wall time.

#include <chrono>
#include <optional>
#include <thread>

#include "app/records/backend/WebCallsClasses.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/scene/World.h"
#include "tests/e2e/devbackend/DevBackendTestSupport.h"

namespace devbackendtest {
namespace {

using devbackend::Scenario;

class DevBackendCurlTest : public DevBackendTest {
protected:
    void SetUp() override {
        DevBackendTest::SetUp();
        http = std::make_unique<engine::CurlHttpClient>();
        http->Attach(world);
    }
    void TearDown() override {
        http.reset();  // before the backend, so its connections close first
        DevBackendTest::TearDown();
    }

    // The request the app builds: its headers in its order, the envelope as body.
    engine::HttpRequest AppRequest(const std::string& path, const std::optional<json>& payload,
                                   const trelvik::PayloadStamp& stamp, double timeoutSeconds = 20) const {
        engine::HttpRequest request(engine::HttpMethod::Post, backend->ApiEndpoint() + path);
        request.AddHeader("Content-Type", "application/json")
            .AddHeader("Accept-Encoding", "application/json")
            .AddHeader("TR-Bundle-ID", "com.halvoric.trelvik")
            .AddHeader("TR-Bundle-Version", "1.4.2")
            .AddHeader("TR-Platform", "android");
        request.SetBody(trelvik::ServerEncryption::GetEncryptedPayload(path, payload, stamp));
        request.SetTimeout(timeoutSeconds);
        return request;
    }

    // Sends and runs frames until the answer comes, at most `wallSeconds` of real time.
    engine::HttpResponse Send(engine::HttpRequest request, double wallSeconds = 10) {
        std::optional<engine::HttpResponse> answer;
        http->Send(std::move(request), [&answer](const engine::HttpResponse& r) { answer = r; });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!answer && std::chrono::steady_clock::now() < deadline) {
            world.RunFrame();
            std::this_thread::yield();
        }
        EXPECT_TRUE(answer.has_value()) << "no answer within " << wallSeconds << " s of wall time";
        return answer.value_or(engine::HttpResponse::Failure(engine::HttpError::Aborted));
    }

    engine::World world;
    std::unique_ptr<engine::CurlHttpClient> http;
};

TEST_F(DevBackendCurlTest, StatusBalanceAndPayoutsOverRealHttp) {
    const auto status = Send(AppRequest("/user/check_status", json::object(), Stamp("", "idfv-curl")));
    ASSERT_TRUE(status.IsSuccess()) << status.errorText;
    EXPECT_EQ(status.statusCode, 200);
    EXPECT_EQ(status.ContentType(), "application/json");
    const auto statusData = trelvik::ParseRecord<trelvik::StatusData>(
        trelvik::ServerEncryption::DecryptResponse("/user/check_status", status.BodyText()));
    const std::string userId = statusData.trelvik_user_id;
    ASSERT_FALSE(userId.empty());

    ASSERT_TRUE(backend->CreditCoins(userId, 777));
    const auto balance = Send(AppRequest("/user/balance", std::nullopt, Stamp(userId)));
    ASSERT_TRUE(balance.IsSuccess()) << balance.errorText;
    const auto balanceData = trelvik::ParseRecord<trelvik::BalanceData>(
        trelvik::ServerEncryption::DecryptResponse("/user/balance", balance.BodyText()));
    EXPECT_EQ(balanceData.balance, 777);

    const auto payouts = Send(AppRequest("/user/payouts", std::nullopt, Stamp(userId)));
    ASSERT_TRUE(payouts.IsSuccess()) << payouts.errorText;
    EXPECT_EQ(trelvik::ServerEncryption::DecryptResponse("/user/payouts", payouts.BodyText()), "[]");
}

TEST_F(DevBackendCurlTest, FailuresReachTheAppWithItsTransportTexts) {
    const std::string userId = NewUser();

    backend->SetScenario(Scenario::ServerError);
    const auto error = Send(AppRequest("/user/check_status", json::object(), Stamp(userId)));
    EXPECT_EQ(error.error, engine::HttpError::HttpStatus);
    EXPECT_EQ(error.errorText, "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(error.BodyText(), R"({"error":"server_error"})") << "the body stays readable";

    backend->SetScenario(Scenario::Region);
    const auto region = Send(AppRequest("/user/check_status", json::object(), Stamp(userId)));
    EXPECT_EQ(region.statusCode, 422);
    EXPECT_EQ(json::parse(trelvik::ServerEncryption::DecryptResponse("", region.BodyText()))["error"],
              "not_supported_country");

    backend->SetScenario(Scenario::Drop);
    const auto dropped = Send(AppRequest("/user/balance", std::nullopt, Stamp(userId)));
    EXPECT_TRUE(dropped.IsTransportError());
    EXPECT_EQ(dropped.errorText.find("Cannot connect"), std::string::npos) << dropped.errorText;

    backend->SetScenario(Scenario::Normal);
    backend->FailNext("/user/balance", devbackend::DevFailure::Delayed(std::chrono::milliseconds(2500)));
    const auto slow = Send(AppRequest("/user/balance", std::nullopt, Stamp(userId), 1.0));
    EXPECT_EQ(slow.error, engine::HttpError::Timeout);
    EXPECT_NE(slow.errorText.find("Request timeout"), std::string::npos) << slow.errorText;

    // Nothing listens: the app's no-connection case; a restart on the same port serves again.
    backend->Stop();
    const auto refused = Send(AppRequest("/user/balance", std::nullopt, Stamp(userId)));
    EXPECT_NE(refused.errorText.find("Cannot connect"), std::string::npos) << refused.errorText;
    backend->Start();
    const auto retried = Send(AppRequest("/user/balance", std::nullopt, Stamp(userId)));
    EXPECT_TRUE(retried.IsSuccess()) << retried.errorText;
}

TEST_F(DevBackendCurlTest, TheSlowScenarioOutlastsTheClientsTimeOut) {
    auto options = Options();
    options.slowAnswerDelay = std::chrono::milliseconds(2500);
    StartBackend(options);
    const std::string userId = NewUser();
    backend->SetScenario(Scenario::Slow);
    const auto slow = Send(AppRequest("/user/check_status", json::object(), Stamp(userId), 1.0));
    EXPECT_EQ(slow.errorText, "Request timeout");
}

}  // namespace
}  // namespace devbackendtest
