// Every reader of the backend's answers, and the envelope's openers on both
// sides, fed thousands of hostile variants of the real answers: each ends in a
// value or a clear error, never a crash, a hang or a sanitizer report.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/backend/EnvelopeLog.h"
#include "app/backend/ServerEncryption.h"
#include "app/backend/ServerEncryptionSettings.h"
#include "app/backend/encryption/BackendEnvelope.h"
#include "app/backend/encryption/EncryptionComponent.h"
#include "app/backend/encryption/EnvelopeError.h"
#include "app/records/backend/BalanceData.h"
#include "app/records/backend/MoneySafeOpenResponse.h"
#include "app/records/backend/PaypalDataResponse.h"
#include "app/records/backend/RatingResponseData.h"
#include "app/records/backend/Request_TrustpilotLink.h"
#include "app/records/backend/Response_CreatePayout.h"
#include "app/records/backend/Response_Payout.h"
#include "app/records/backend/Response_SessionToken.h"
#include "app/records/backend/StatusData.h"
#include "tests/support/BackendFixtures.h"
#include "tests/support/HostileInputs.h"
#include "tests/support/TestBackendKey.h"

namespace trelvik {
namespace {

using testsupport::HostileInputs;
using testsupport::ReadBackendFixture;

// Used for each reader, so the work grows with the number of readers. It also sets the least
// number of refusals below: 1500 / 4 = 375, and more than that are required.
constexpr std::size_t kMutationsPerAnswer = 1500;

// One reader of answers: the record type it reads and a real answer of it.
struct AnswerReader {
    std::string name;
    std::string seed;
    // True when the text read as a record; throws RecordParseError otherwise.
    std::function<void(const std::string&)> read;
};

// The record type is fixed inside the lambda, so readers of different types fit in one list. The
// parsed record is thrown away, because only the way the call ends matters.
template <class T>
AnswerReader ReaderOf(std::string name, std::string seed) {
    return {std::move(name), std::move(seed), [](const std::string& text) { (void)ParseRecord<T>(text); }};
}

std::vector<AnswerReader> AnswerReaders() {
    // One file gives two seeds: the whole list, and its first payout written out alone for the
    // reader of a single payout. The list must not be empty, as at(0) would throw.
    const std::string payouts = ReadBackendFixture("payouts_list.json");
    return {
        ReaderOf<StatusData>("status", ReadBackendFixture("status_full.json")),
        ReaderOf<BalanceData>("balance", ReadBackendFixture("balance_full.json")),
        ReaderOf<Response_CreatePayout>("create payout", ReadBackendFixture("create_payout.json")),
        ReaderOf<std::vector<Response_Payout>>("payouts", payouts),
        ReaderOf<Response_Payout>("payout details", nlohmann::json::parse(payouts).at(0).dump()),
        // Answers without a golden file: every member the record writes.
        ReaderOf<MoneySafeOpenResponse>("money safe", SerializeRecord(MoneySafeOpenResponse{})),
        ReaderOf<Response_SessionToken>("session token", SerializeRecord(Response_SessionToken{})),
        ReaderOf<PaypalDataResponse>("paypal", SerializeRecord(PaypalDataResponse{})),
        ReaderOf<RatingResponseData>("app rating", SerializeRecord(RatingResponseData{})),
        ReaderOf<Response_TrustpilotLink>("trustpilot", SerializeRecord(Response_TrustpilotLink{})),
    };
}

// Runs the reader; a refusal must be the readers' own error with a message.
void ExpectValueOrClearError(const std::function<void(const std::string&)>& read, const std::string& text,
                             const std::string& what) {
    // Handlers are tried in order, so the two expected errors have to stand before the general
    // one, which would otherwise catch them and report a failure.
    try {
        read(text);
    } catch (const RecordParseError& e) {
        EXPECT_FALSE(std::string(e.what()).empty()) << what;
    } catch (const EnvelopeError& e) {
        EXPECT_FALSE(std::string(e.what()).empty()) << what;
    } catch (const std::exception& e) {
        // The input is cut to 200 characters, since some of the texts are very long and would bury
        // the message.
        ADD_FAILURE() << what << ": an error of another kind: " << e.what() << "\n" << text.substr(0, 200);
    }
}

TEST(HostileAnswersTest, EveryRecordReaderEndsInAValueOrARecordParseError) {
    for (const auto& reader : AnswerReaders()) {
        SCOPED_TRACE(reader.name);
        // If the unchanged answer were refused, the refusals counted below would say nothing about
        // the mutations.
        ASSERT_NO_THROW(reader.read(reader.seed)) << "the real answer reads";
        std::size_t refused = 0;
        for (const auto& text : HostileInputs::Mutations(reader.seed, kMutationsPerAnswer)) {
            // Only the readers' own error is counted. Any other exception leaves the loop and
            // fails the test.
            try {
                reader.read(text);
            } catch (const RecordParseError&) {
                ++refused;
            }
        }
        // Guards the test itself: mutations that nearly all still parsed would exercise little of
        // the error handling.
        EXPECT_GT(refused, kMutationsPerAnswer / 4) << "the mutations reach the readers' refusals";
        for (const auto& number : HostileInputs::HostileNumbers()) {
            // Replaces the numbers in a real answer, so the odd values arrive at members that
            // expect a number and not just at the top of the text.
            ExpectValueOrClearError(reader.read, HostileInputs::WithEveryNumberAs(reader.seed, number), number);
        }
        for (const auto& text : HostileInputs::FixedJsonCases()) {
            ExpectValueOrClearError(reader.read, text, "fixed case " + text.substr(0, 40));
        }
    }
}

TEST(HostileAnswersTest, NestingPastTheLimitIsRefusedByNameBeforeParsing) {
    const std::string deep = "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    try {
        (void)ParseRecord<StatusData>(deep);
        ADD_FAILURE() << "read";
    } catch (const RecordParseError& e) {
        // The exact message is compared, so that a general syntax error or a wrong type cannot
        // pass for the depth check.
        EXPECT_EQ(std::string(e.what()), "the JSON text is nested deeper than 256 levels");
    }
    // At the limit it is read as usual (the member is unknown and ignored).
    const std::string atLimit = "{\"x\":" + std::string(255, '[') + std::string(255, ']') + "}";
    // The outer object counts as a level: 1 + 255 lists make 256, the deepest text that is still
    // read.
    EXPECT_NO_THROW((void)ParseRecord<StatusData>(atLimit));
}

// The app's opener of answers and the backend's opener of requests.
class HostileEnvelopesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keys kept from an earlier test are dropped before the test key is put in place, so that
        // the request below is made with the test key.
        EncryptionComponent::ForgetKeys();
        testsupport::UseTestBackendKeyInClient();
        // The log lines are made, as a listening log would make them.
        EnvelopeLog::SetCrashReportSink([](const EnvelopeLog::Message& m) { (void)m(); });
        EnvelopeLog::SetProductSink([](const EnvelopeLog::Message& m) { (void)m(); });
        // The client makes a real request and the backend side opens it, which yields the session
        // key they share. Answers sealed with that key can then be opened by the client, so this
        // must come before any answer is sealed.
        const std::string request = ServerEncryption::GetEncryptedPayload("/user/check_status", nlohmann::json::object(),
                                                                          PayloadStamp{"2026-01-02T03:04:05Z", "", "", ""});
        session = BackendEnvelope(testsupport::TestBackendKey()).OpenRequest(request).sessionKey;
    }

    // The sinks, the key override and the kept keys belong to the whole process and not to this
    // object, so they are put back for the tests that follow.
    void TearDown() override {
        EnvelopeLog::SetCrashReportSink(nullptr);
        EnvelopeLog::SetProductSink(nullptr);
        ServerEncryptionSettings::ClearBackendPublicKeyOverride();
        EncryptionComponent::ForgetKeys();
    }

    // Empty until SetUp has opened a request; the tests read it without asking, relying on that.
    std::optional<SessionKey> session;
};

TEST_F(HostileEnvelopesTest, SealedAnswersOpenToTheirTextOrAnEnvelopeError) {
    const auto open = [](const std::string& body) { (void)ServerEncryption::DecryptResponse("/user/balance", body); };
    const std::string plain = ReadBackendFixture("balance_full.json");
    const std::string sealed = BackendEnvelope::SealAnswerText(plain, *session);
    // The untouched envelope must give back the exact text first, otherwise errors for the changed
    // ones would prove nothing.
    ASSERT_EQ(ServerEncryption::DecryptResponse("/user/balance", sealed), plain);

    // The envelope itself mutated, and hostile texts sealed properly (a
    // hostile server holds the session key).
    for (const auto& body : HostileInputs::Mutations(sealed, 1000)) ExpectValueOrClearError(open, body, "envelope");
    for (const auto& text : HostileInputs::Mutations(plain, 300, 7))
        ExpectValueOrClearError(open, BackendEnvelope::SealAnswerText(text, *session), "sealed text");
    for (const auto& text : HostileInputs::FixedJsonCases()) {
        // Each fixed text is tried twice: bare, where the envelope's reader meets it, and sealed,
        // where it appears only after decryption.
        ExpectValueOrClearError(open, text, "plain fixed case");
        ExpectValueOrClearError(open, BackendEnvelope::SealAnswerText(text, *session), "sealed fixed case");
    }

    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The depth is tried in three places: as the whole body, beside the envelope's data member,
    // and inside the sealed text. The last shows that the limit is applied again to what was
    // decrypted.
    for (const std::string& body : {deep, "{\"data\":\"x\",\"y\":" + deep + "}", BackendEnvelope::SealAnswerText(deep, *session)}) {
        try {
            open(body);
            ADD_FAILURE() << "opened";
        } catch (const EnvelopeError& e) {
            // Only this part of the message is compared; the words in front of it are left open.
            EXPECT_NE(std::string(e.what()).find("is refused: the JSON text is nested deeper than 256 levels"),
                      std::string::npos)
                << e.what();
        }
    }
}

TEST_F(HostileEnvelopesTest, RequestEnvelopesOpenToAnObjectOrAnEnvelopeError) {
    const BackendEnvelope backend(testsupport::TestBackendKey());
    const auto open = [&backend](const std::string& body) { (void)backend.OpenRequest(body); };
    // The body is the stored collection of requests, a large object that gives the mutations
    // plenty to work on.
    const std::string request = ServerEncryption::GetEncryptedPayload(
        "/user/check_status", nlohmann::json::parse(ReadBackendFixture("requests.json")),
        PayloadStamp{"2026-01-02T03:04:05Z", "", "", ""});
    ASSERT_NO_THROW(open(request));
    for (const auto& body : HostileInputs::Mutations(request, 1000)) ExpectValueOrClearError(open, body, "request");
    for (const auto& text : HostileInputs::FixedJsonCases()) {
        ExpectValueOrClearError(open, text, "plain fixed case");
        // The hostile text is encrypted as it stands and wrapped under "data" by hand, so that it
        // reaches the backend's reader through a well-formed envelope even when it is not an
        // object.
        ExpectValueOrClearError(
            open, nlohmann::json{{"data", ServerEncryption::GetPayloadAfterEncryption(text)}}.dump(), "sealed fixed case");
    }
}

}  // namespace
}  // namespace trelvik
