#pragma once

// A development backend on an ephemeral loopback port per test, and a small
// client that talks to it the way the app does: the app's headers, payloads
// sealed by the app's envelope code, answers opened by its DecryptResponse.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/backend/ServerEncryption.h"
#include "app/backend/ServerEncryptionSettings.h"
#include "app/backend/encryption/EncryptionComponent.h"
#include "app/core/utils/TimeStamp.h"
#include "tests/support/TestBackendKey.h"
#include "tools/devbackend/DevBackend.h"

namespace devbackendtest {

using nlohmann::json;

// What the backend answered.
struct Reply {
    int status = 0;          // 0: no HTTP answer
    std::string body;        // as it came
    std::string plain;       // through the app's DecryptResponse ("" when it did not open)
    bool opened = false;     // DecryptResponse accepted it
    bool sealed = false;     // it was a {"data": ...} envelope

    json Json() const { return json::parse(plain, nullptr, false); }
};

// The headers every request of the app carries (Content-Type is given per request).
inline httplib::Headers AppHeaders() {
    return {{"Accept-Encoding", "application/json"},
            {"TR-Bundle-ID", "com.halvoric.trelvik"},
            {"TR-Bundle-Version", "1.4.2"},
            {"TR-Platform", "android"}};
}

// The moment the backend's clock starts at in these tests.
inline std::chrono::system_clock::time_point TestStart() {
    return trelvik::TimeStamp::ParseUtc("2026-01-02T03:04:05Z");
}

class DevBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        trelvik::EncryptionComponent::ForgetKeys();
        StartBackend(Options());
    }

    void TearDown() override {
        client.reset();
        if (backend) {
            backend->Stop();
        }
        trelvik::ServerEncryptionSettings::ClearBackendPublicKeyOverride();
        trelvik::EncryptionComponent::ForgetKeys();
    }

    // The test process's key pair and a fixed clock.
    static devbackend::DevBackendOptions Options() {
        devbackend::DevBackendOptions options;
        options.privateKey = trelvik::testsupport::TestBackendKey();
        options.clock = [] { return TestStart(); };
        return options;
    }

    // Replaces the backend of the test with one made from these options.
    void StartBackend(devbackend::DevBackendOptions options) {
        client.reset();
        if (backend) {
            backend->Stop();
        }
        backend = std::make_unique<devbackend::DevBackend>(std::move(options));
        backend->Start();
        backend->HandPublicKeyToClient();
        client = std::make_unique<httplib::Client>("127.0.0.1", backend->Port());
        client->set_read_timeout(10, 0);
    }

    trelvik::PayloadStamp Stamp(std::string userId = "", std::string idfv = "", std::string idfa = "") const {
        return trelvik::PayloadStamp{trelvik::TimeStamp::FormatRoundTrip(backend->Now()), std::move(idfa),
                                     std::move(idfv), std::move(userId)};
    }

    static Reply Read(const httplib::Result& result, const std::string& path) {
        Reply reply;
        if (!result) {
            return reply;
        }
        reply.status = result->status;
        reply.body = result->body;
        const json parsed = json::parse(reply.body, nullptr, false);
        reply.sealed = parsed.is_object() && parsed.contains("data");
        try {
            reply.plain = trelvik::ServerEncryption::DecryptResponse(path, reply.body);
            reply.opened = true;
        } catch (const std::exception&) {
            reply.opened = false;
        }
        return reply;
    }

    // A body as it is, with the app's headers (or the ones given).
    Reply PostRaw(const std::string& path, const std::string& body, const httplib::Headers& headers = AppHeaders()) {
        return Read(client->Post(path.c_str(), headers, body, "application/json"), path);
    }

    // The payload in the app's envelope.
    Reply Post(const std::string& path, const std::optional<json>& payload, const trelvik::PayloadStamp& stamp) {
        return PostRaw(path, trelvik::ServerEncryption::GetEncryptedPayload(path, payload, stamp));
    }

    // A collector record as the app builds it.
    Reply Collect(const std::string& type, const json& record, const trelvik::PayloadStamp& stamp) {
        const std::string text = trelvik::ServerEncryption::BuildPayload(record, stamp).dump();
        return PostRaw("/collector",
                       json{{"data", trelvik::ServerEncryption::GetPayloadAfterEncryption(text)}, {"type", type}}.dump());
    }

    Reply Get(const std::string& path, const httplib::Headers& headers = AppHeaders()) {
        return Read(client->Get(path.c_str(), headers), path);
    }

    // A control route.
    Reply Control(const std::string& name, const json& body) {
        return Read(client->Post(("/__dev/" + name).c_str(), body.dump(), "application/json"), name);
    }

    // A new user through the status request; its id.
    std::string NewUser(const std::string& idfv = "") {
        const Reply reply = Post("/v1/user/check_status", json::object(), Stamp("", idfv));
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.Json().value("trelvik_user_id", std::string());
    }

    // A passed face check, posted as the face-verification component does
    // (none of the app's headers); a payout needs one since the last.
    void PassFaceCheck(const std::string& userId) {
        const Reply reply = PostRaw("/v1/user/facetec/check",
                                    trelvik::ServerEncryption::GetEncryptedPayload(
                                        "/user/facetec/check", json{{"session_token", "t"}}, Stamp(userId)),
                                    httplib::Headers{});
        EXPECT_EQ(reply.status, 200) << reply.body;
        EXPECT_EQ(reply.Json().value("result", ""), "success") << reply.plain;
    }

    // The e-mail the PayPal sign-in gives; the backend pays PayPal payouts to it only.
    static constexpr const char* kPaypalEmail = "dev.user@example.test";
    int paypalSignIns = 0;
    void SignInWithPaypal(const std::string& userId) {
        // Each code works once, as PayPal's do.
        const std::string code = "dev-ok-" + std::to_string(++paypalSignIns);
        const Reply reply = PostRaw("/v1/paypal/user_data",
                                    json{{"trelvik_user_id", userId}, {"code", code}, {"scope", "openid"}}.dump());
        EXPECT_EQ(reply.status, 200) << reply.body;
    }

    json Milestone(const std::string& userId, const std::string& name, int claimedCoins) {
        const Reply reply = Collect("milestone",
                                    json{{"name", name}, {"coins", claimedCoins}, {"app_bundle", "com.halvoric.trelvik"}},
                                    Stamp(userId));
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.Json();
    }

    std::int32_t BalanceOf(const std::string& userId) const { return backend->User(userId)->balance; }

    std::unique_ptr<devbackend::DevBackend> backend;
    std::unique_ptr<httplib::Client> client;
};

}  // namespace devbackendtest
