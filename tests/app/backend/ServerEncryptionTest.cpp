/*
 * Checks how the client seals request payloads for a backend and opens the answers, with both ends
 * in one process. A payload goes through ServerEncryption into an envelope, the fixture opens it
 * with the test's private key, and the session key found inside seals an answer that goes back
 * through DecryptResponse. Keys, key settings and log sinks are process-wide state, so the fixture
 * resets them around each of its tests. One test reads the byte layout with plain OpenSSL calls,
 * so that agreement between the two sides is not the only evidence for the format. The last two
 * tests need no fixture and cover strict Base64 decoding and the key helper.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include "app/backend/EnvelopeLog.h"
#include "app/backend/ServerEncryption.h"
#include "app/backend/ServerEncryptionSettings.h"
#include "app/backend/TrelvikEncryptionHandler.h"
#include "app/backend/encryption/BackendEnvelope.h"
#include "app/backend/encryption/EncryptionComponent.h"
#include "engine/text/Base64.h"
#include "app/records/backend/StatusData.h"
#include "tests/support/BackendFixtures.h"
#include "tests/support/TestBackendKey.h"

namespace trelvik {
namespace {

using nlohmann::json;

// Passed in through the stamp rather than read from a clock, so tests can compare the sealed
// timestamp as exact text, all seven fraction digits included.
constexpr const char* kTimestamp = "2026-01-02T03:04:05.1234567Z";

// The backend's key pair of this test process.
const BackendPrivateKey& DevelopmentKey() { return testsupport::TestBackendKey(); }

// Each test starts like a new run of the app against a development backend
// whose public key the run was given, with the log lines of both channels collected.
class ServerEncryptionTest : public ::testing::Test {
protected:
    // Forgetting the keys comes first, so a session key left by an earlier test in the same
    // process cannot be reused under this test's public key.
    void SetUp() override {
        EncryptionComponent::ForgetKeys();
        testsupport::UseTestBackendKeyInClient();
        // The sink is handed a callable, and the log text exists only once m() is called. Both
        // lambdas capture this, so they must be removed before the fixture object goes away.
        EnvelopeLog::SetCrashReportSink([this](const EnvelopeLog::Message& m) { crashLines.push_back(m()); });
        EnvelopeLog::SetProductSink([this](const EnvelopeLog::Message& m) { productLines.push_back(m()); });
    }

    // Undoes the static state that SetUp and the tests change. Without the null sinks, a later log
    // line would write into vectors of a destroyed fixture; without the other two calls, one
    // test's backend key would carry over into the next.
    void TearDown() override {
        EnvelopeLog::SetCrashReportSink(nullptr);
        EnvelopeLog::SetProductSink(nullptr);
        ServerEncryptionSettings::ClearBackendPublicKeyOverride();
        EncryptionComponent::ForgetKeys();
    }

    // An empty identifier means "unknown": the tests below expect such a member to be left out of
    // the payload, not sent as an empty text.
    static PayloadStamp Stamp(std::string idfa = "", std::string idfv = "", std::string userId = "") {
        return PayloadStamp{kTimestamp, std::move(idfa), std::move(idfv), std::move(userId)};
    }

    // What the development backend reads out of an envelope.
    static BackendEnvelope::Request Open(const std::string& envelope) {
        // Returns the payload together with the session key that the envelope carried, which a
        // test needs to seal a matching answer. Throws EnvelopeError when the envelope was sealed
        // for another key pair.
        return BackendEnvelope(DevelopmentKey()).OpenRequest(envelope);
    }

    static std::string SealedData(const std::string& envelope) { return json::parse(envelope)["data"].get<std::string>(); }

    // Only for text that is known to decode: the optional is dereferenced without a check, so
    // malformed input belongs in a direct call to Decode or DecryptResponse.
    static std::vector<std::uint8_t> Bytes(const std::string& base64) { return *engine::Base64::Decode(base64); }

    // Lines in the order they were logged. The channels differ in count: opening a sealed answer
    // adds one line here and two to productLines.
    std::vector<std::string> crashLines;
    std::vector<std::string> productLines;
};

// Accepts a random (version 4) GUID in lower case only: the third group must start with 4 and the
// fourth with 8, 9, a or b. The regex is static, so it is compiled once.
bool IsGuid(const std::string& text) {
    static const std::regex guid("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    return std::regex_match(text, guid);
}

// The default key path is relative, so the result depends on the working folder. The test moves
// the whole process into an empty folder, first without and then with the key file.
TEST_F(ServerEncryptionTest, WithoutAKeySettingTheDevelopmentBackendsKeyFileIsTheDefault) {
    EXPECT_TRUE(ServerEncryptionSettings::kBackendPublicKeyEnciphered.empty()) << "no key is built into the sources";
    EXPECT_EQ(ServerEncryptionSettings::kDefaultBackendPublicKeyFile, "./trelvik-devbackend-data/backend_public_key.pem");
    EXPECT_EQ(TrelvikEncryptionHandler::Instance().EncryptionSecretKey(), "Trelvik");

    // A working folder of its own, given back whatever happens below.
    const auto previous = std::filesystem::current_path();
    // The process id keeps test processes running at the same time out of each other's folder; the
    // remove_all that follows clears leftovers of an earlier process with the same id.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("trelvik_default_key_" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "trelvik-devbackend-data");
    // The destructor also runs when an exception leaves the test. It returns to the previous
    // folder before deleting, because some systems refuse to remove the current working folder. It
    // is built before the folder changes, so the way back is already recorded.
    struct Restore {
        std::filesystem::path previous, folder;
        ~Restore() {
            std::filesystem::current_path(previous);
            std::filesystem::remove_all(folder);
        }
    } restore{previous, folder};
    std::filesystem::current_path(folder);
    // SetUp installed the test key as an override; only without it does the default file come into
    // play.
    ServerEncryptionSettings::ClearBackendPublicKeyOverride();

    // The development backend has not written its key here yet.
    try {
        ServerEncryption::GetEncryptedPayload("/user/check_status", std::nullopt, Stamp());
        ADD_FAILURE() << "a request was sealed without any key";
    } catch (const EnvelopeError& e) {
        // The error has to name the file that was looked for, so a developer sees which key is
        // missing, and must not read like a network failure.
        const std::string message = e.what();
        EXPECT_NE(message.find("./trelvik-devbackend-data/backend_public_key.pem"), std::string::npos) << message;
        EXPECT_EQ(message.find("Cannot connect"), std::string::npos) << message;
    }

    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the next line seals. No ForgetKeys stands between the two attempts: the earlier failure must
    // not be remembered.
    std::ofstream(folder / "trelvik-devbackend-data" / "backend_public_key.pem") << DevelopmentKey().PublicKeyPem();
    const auto envelope = ServerEncryption::GetEncryptedPayload("/user/check_status", std::nullopt, Stamp());
    EXPECT_EQ(Open(envelope).payload["request_timestamp"], kTimestamp);
}

TEST_F(ServerEncryptionTest, EnvelopeMembers) {
    // No payload: the envelope's own members only.
    const auto bare = ServerEncryption::GetEncryptedPayload("/user/balance", std::nullopt, Stamp());
    const auto envelope = json::parse(bare);
    // The outer object holds "data" and nothing else, so no part of the payload travels in the
    // open next to it.
    ASSERT_EQ(envelope.size(), 1u);
    ASSERT_TRUE(envelope["data"].is_string());
    const auto payload = Open(bare).payload;
    // Two members, the request id and the timestamp: with an empty stamp nothing else is added.
    EXPECT_EQ(payload.size(), 2u) << payload.dump();
    EXPECT_TRUE(IsGuid(payload["request_id"].get<std::string>())) << payload.dump();
    EXPECT_EQ(payload["request_timestamp"], kTimestamp);

    // An existing "request_id" is replaced; the endpoint's members stay.
    const auto withId = Open(ServerEncryption::GetEncryptedPayload(
                                 "/user/payouts/payout", json{{"id", 3003}, {"request_id", "caller-chosen"}}, Stamp()))
                            .payload;
    EXPECT_NE(withId["request_id"], "caller-chosen");
    EXPECT_TRUE(IsGuid(withId["request_id"].get<std::string>()));
    EXPECT_EQ(withId["id"], 3003);

    // Each request gets its own id.
    EXPECT_NE(Open(bare).payload["request_id"], withId["request_id"]);

    // Known identifiers are added; unknown ones are absent, not empty.
    const auto known = Open(ServerEncryption::GetEncryptedPayload("/user/check_status", json::object(),
                                                                  Stamp("idfa-1", "idfv-2", "user-3")))
                           .payload;
    EXPECT_EQ(known["idfa"], "idfa-1");
    EXPECT_EQ(known["idfv"], "idfv-2");
    EXPECT_EQ(known["trelvik_user_id"], "user-3");
    const auto partly = Open(ServerEncryption::GetEncryptedPayload("/user/check_status", json::object(),
                                                                   Stamp("", "idfv-2", "")))
                            .payload;
    EXPECT_FALSE(partly.contains("idfa"));
    EXPECT_FALSE(partly.contains("trelvik_user_id"));
    EXPECT_EQ(partly["idfv"], "idfv-2");

    // The endpoint's own "trelvik_user_id" (referrals, money safe) survives an unknown one.
    const auto referral = Open(ServerEncryption::GetEncryptedPayload(
                                   "/user/invited", json{{"trelvik_user_id", "me"}, {"inviter_user_id", "friend"}},
                                   Stamp()))
                              .payload;
    // The stamp's user id is empty here. Writing it anyway, or erasing the member as unknown,
    // would lose the value the endpoint itself set.
    EXPECT_EQ(referral["trelvik_user_id"], "me");
    EXPECT_EQ(referral["inviter_user_id"], "friend");
}

// Covers the overload that takes JSON as text. It has to parse the text before it can add the
// envelope's members, so anything but an object must be refused.
TEST_F(ServerEncryptionTest, PayloadGivenAsTextGetsTheSameEnvelope) {
    const auto fromText = Open(ServerEncryption::GetEncryptedPayload("/user/facetec/check",
                                                                     std::string_view(R"({"face_scan":"AAEC"})"),
                                                                     Stamp("", "idfv-2")))
                              .payload;
    EXPECT_EQ(fromText["face_scan"], "AAEC");
    EXPECT_TRUE(IsGuid(fromText["request_id"].get<std::string>()));
    EXPECT_EQ(fromText["idfv"], "idfv-2");

    // Empty text is not a parse error but counts as no payload, leaving just the id and the
    // timestamp.
    const auto empty =
        Open(ServerEncryption::GetEncryptedPayload("", std::string_view(""), Stamp())).payload;
    EXPECT_EQ(empty.size(), 2u);

    // The first two are valid JSON but have no members to extend; the third does not parse.
    // Callers get the same exception type for all three.
    for (const char* notAnObject : {"[1,2]", "\"text\"", "{broken"}) {
        EXPECT_THROW(ServerEncryption::GetEncryptedPayload("", std::string_view(notAnObject), Stamp()), EnvelopeError)
            << notAnObject;
    }
    EXPECT_THROW(ServerEncryption::GetEncryptedPayload("", json::array({1}), Stamp()), EnvelopeError);
    // These two bytes cannot occur in UTF-8. The JSON library throws its own error type when it
    // writes such a string, so the expectation holds only if that is turned into an EnvelopeError.
    EXPECT_THROW(ServerEncryption::GetEncryptedPayload("", json{{"full_name", "\xff\xfe"}}, Stamp()), EnvelopeError)
        << "a text that is not UTF-8 is an error, not a crash";
}

// An answer without a "data" member is handed back unchanged, whether it is HTML, a JSON object, a
// list or empty. Error pages and unsealed errors thus still reach the caller.
TEST_F(ServerEncryptionTest, PlainAnswersPassThroughDecryptResponse) {
    const std::string html = "<html><body><h1>502 Bad Gateway</h1></body></html>";
    EXPECT_EQ(ServerEncryption::DecryptResponse("/user/balance", html), html);

    const std::string plain = R"({"error":"not_supported_country"})";
    EXPECT_EQ(ServerEncryption::DecryptResponse("/user/check_status", plain), plain);
    // Has to be an ASSERT: back() on an empty vector is undefined, so the test must stop here if
    // nothing was logged.
    ASSERT_FALSE(crashLines.empty());
    EXPECT_EQ(crashLines.back(),
              "Request url: /user/check_status doesn't contains data | response: " + plain);
    EXPECT_EQ(productLines.back(), crashLines.back());

    // A list at the top level has no member names, so looking for "data" must not fail on it.
    const std::string bareList = R"([{"id":1}])";
    EXPECT_EQ(ServerEncryption::DecryptResponse("/user/payouts", bareList), bareList);
    EXPECT_EQ(ServerEncryption::DecryptResponse("", ""), "");
}

TEST_F(ServerEncryptionTest, RoundTripThroughTheDevelopmentBackend) {
    const auto envelope =
        ServerEncryption::GetEncryptedPayload("/user/check_status", json{{"locale", "de"}}, Stamp("", "idfv-2"));

    // The backend side: separate key objects, the same library.
    const auto request = Open(envelope);
    EXPECT_EQ(request.payload["locale"], "de");
    const auto answer = testsupport::ReadBackendFixture("status_full.json");
    // The answer is sealed under the key taken from the request, which is the only way the client
    // can open it: no key travels with an answer.
    const auto sealedAnswer = BackendEnvelope::SealAnswerText(answer, request.sessionKey);
    EXPECT_EQ(json::parse(sealedAnswer).size(), 1u);

    const auto plain = ServerEncryption::DecryptResponse("/user/check_status", sealedAnswer);
    // Compared as text, so opening must give back the exact bytes and not a reformatted version of
    // the JSON.
    EXPECT_EQ(plain, answer);
    EXPECT_EQ(ParseRecord<StatusData>(plain).trelvik_user_id, "5f0c2a8e-3b1d-4c7a-9e2f-8a6b4d1c0e93");

    // The collector's records are sealed the same way.
    const auto collector = ServerEncryption::GetPayloadAfterEncryption(R"({"name":"ad_special_offer_watched"})");
    // This call returns the bare Base64 text without the JSON object around it, so Open, which
    // expects "data", does not fit. The payload also comes back without an id or timestamp.
    const auto opened = EnvelopeCipher::OpenRequest(collector, DevelopmentKey());
    EXPECT_EQ(opened.plain, R"({"name":"ad_special_offer_watched"})");
    EXPECT_EQ(opened.key, request.sessionKey) << "one session key per run";
}

// The format, checked with OpenSSL directly, as a backend in any language reads it.
TEST_F(ServerEncryptionTest, EnvelopeFormatIsRsaOaepWrappedKeyAndAesGcm) {
    const std::string payloadText = R"({"id":3003})";
    // Layout: format byte, two length bytes, wrapped key, 12-byte nonce, ciphertext, 16-byte tag.
    // The payload has 11 bytes, so with a 256-byte wrapped key the total would be 3 + 256 + 12 +
    // 11 + 16 = 298.
    const auto data = Bytes(ServerEncryption::GetPayloadAfterEncryption(payloadText));

    ASSERT_GE(data.size(), 3u);
    EXPECT_EQ(data[0], 0x01);
    // The length is stored high byte first: 0x01 0x00 reads as 256.
    const std::size_t wrappedSize = (std::size_t{data[1]} << 8) | data[2];
    EXPECT_EQ(wrappedSize, DevelopmentKey().WrappedKeySize()) << "the RSA modulus size";
    ASSERT_EQ(data.size(), 3 + wrappedSize + 12 + payloadText.size() + 16);

    // Unwrap: RSA-OAEP, SHA-256 and MGF1-SHA-256, no label.
    const std::string privatePem = DevelopmentKey().PrivateKeyPem();
    BIO* bio = BIO_new_mem_buf(privatePem.data(), static_cast<int>(privatePem.size()));
    EVP_PKEY* pkey = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    ASSERT_NE(pkey, nullptr);
    EVP_PKEY_CTX* rsa = EVP_PKEY_CTX_new(pkey, nullptr);
    ASSERT_EQ(EVP_PKEY_decrypt_init(rsa), 1);
    ASSERT_EQ(EVP_PKEY_CTX_set_rsa_padding(rsa, RSA_PKCS1_OAEP_PADDING), 1);
    // OpenSSL uses SHA-1 for OAEP unless told otherwise, and a digest that differs from the
    // sealing side makes the decryption fail.
    ASSERT_EQ(EVP_PKEY_CTX_set_rsa_oaep_md(rsa, EVP_sha256()), 1);
    ASSERT_EQ(EVP_PKEY_CTX_set_rsa_mgf1_md(rsa, EVP_sha256()), 1);
    std::vector<unsigned char> key(512);
    // Goes in as the buffer's capacity and comes out as the length of the unwrapped key. The 512
    // bytes cover an RSA modulus of up to 4096 bits.
    std::size_t keySize = key.size();
    ASSERT_EQ(EVP_PKEY_decrypt(rsa, key.data(), &keySize, data.data() + 3, wrappedSize), 1);
    EVP_PKEY_CTX_free(rsa);
    EVP_PKEY_free(pkey);
    ASSERT_EQ(keySize, 32u);

    // Open: AES-256-GCM, 12-byte nonce, 16-byte tag at the end, the header as AAD.
    const auto gcmOpen = [&](const std::vector<std::uint8_t>& sealed, std::size_t headerSize) {
        // headerSize is the number of bytes before the nonce: 3 + wrappedSize for a request, 1 for
        // an answer. This lets one lambda read both directions.
        const unsigned char* nonce = sealed.data() + headerSize;
        const unsigned char* cipher = nonce + 12;
        // Unsigned arithmetic: input shorter than headerSize + 28 would wrap around to a huge
        // size. The size assertions before each call rule that out.
        const std::size_t cipherSize = sealed.size() - headerSize - 12 - 16;
        // Copied because the control call below takes a pointer to non-const data, while the
        // sealed bytes are const.
        std::vector<unsigned char> tag(cipher + cipherSize, cipher + cipherSize + 16);
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        int n = 0;
        EXPECT_EQ(EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key.data(), nonce), 1);
        // A null output buffer marks these bytes as additional data: authenticated but not
        // decrypted. They must be fed in before the ciphertext, and they bind the header to the
        // tag, so changing a header byte makes the final step fail.
        EXPECT_EQ(EVP_DecryptUpdate(ctx, nullptr, &n, sealed.data(), static_cast<int>(headerSize)), 1);
        std::string plain(cipherSize, '\0');
        EXPECT_EQ(EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(plain.data()), &n, cipher,
                                    static_cast<int>(cipherSize)),
                  1);
        // The tag must be set before the final call, which does the comparison. Until that returns
        // 1, the text in plain is unverified, hence the replacement text on failure.
        EXPECT_EQ(EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, 16, tag.data()), 1);
        const int ok = EVP_DecryptFinal_ex(ctx, nullptr, &n);
        EVP_CIPHER_CTX_free(ctx);
        return ok == 1 ? plain : std::string("<integrity check failed>");
    };
    EXPECT_EQ(gcmOpen(data, 3 + wrappedSize), payloadText);

    // The answer: 0x02 | nonce | ciphertext | tag, under the same session key.
    const auto session = SessionKey::FromBytes(std::span<const std::uint8_t>(key.data(), 32));
    const auto answer = Bytes(EnvelopeCipher::SealAnswer(R"({"balance":5})", session));
    EXPECT_EQ(answer[0], 0x02);
    // 1 + 12 + 13 + 16 = 42 bytes for this 13-byte answer. There is no wrapped key, since the
    // client already holds the session key.
    ASSERT_EQ(answer.size(), 1 + 12 + std::string(R"({"balance":5})").size() + 16);
    EXPECT_EQ(gcmOpen(answer, 1), R"({"balance":5})");
}

// Changes one bit in each part of the envelope in turn, to show that no part can be altered
// unnoticed.
TEST_F(ServerEncryptionTest, ATamperedRequestIsRejectedByTheBackend) {
    const auto text = ServerEncryption::GetPayloadAfterEncryption(R"({"name":"milestone","coins":10})");
    const auto bytes = Bytes(text);
    const std::size_t wrappedEnd = 3 + DevelopmentKey().WrappedKeySize();
    struct Case {
        const char* part;
        std::size_t index;
    };
    // With a 256-byte wrapped key, wrappedEnd is 259: the nonce covers 259 to 270, so index 263
    // lies inside it, and the ciphertext starts at 271, so index 274 is its fourth byte. Index 2
    // is the low length byte, where the flip turns 256 into 257.
    const Case cases[] = {
        {"format byte", 0},
        {"wrapped-key length", 2},
        {"wrapped key", 3 + 100},
        {"nonce", wrappedEnd + 4},
        {"ciphertext", wrappedEnd + 12 + 3},
        {"tag", bytes.size() - 1},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that exactly one bit differs from the valid envelope.
        auto changed = bytes;
        changed[c.index] ^= 0x01;
        EXPECT_THROW(EnvelopeCipher::OpenRequest(engine::Base64::Encode(changed), DevelopmentKey()), EnvelopeError)
            << c.part;
    }
    // The control: the untouched text opens, so the failures above come from the changed bits
    // alone.
    EXPECT_NO_THROW(EnvelopeCipher::OpenRequest(text, DevelopmentKey()));
}

TEST_F(ServerEncryptionTest, ATamperedOrMalformedAnswerIsAnErrorNotAnAnswer) {
    const auto request = Open(ServerEncryption::GetEncryptedPayload("/user/balance", std::nullopt, Stamp()));
    const auto sealed = SealedData(BackendEnvelope::SealAnswerText(R"({"balance":5})", request.sessionKey));
    const auto bytes = Bytes(sealed);

    const auto answerWith = [](const std::string& data) { return json{{"data", data}}.dump(); };
    // One byte from each part of an answer: 0 is the format byte, 5 lies in the nonce (1 to 12),
    // 13 is the first ciphertext byte and the last one belongs to the tag.
    for (std::size_t index : {std::size_t{0}, std::size_t{5}, std::size_t{13}, bytes.size() - 1}) {
        auto changed = bytes;
        changed[index] ^= 0x80;
        EXPECT_THROW(ServerEncryption::DecryptResponse("/user/balance", answerWith(engine::Base64::Encode(changed))),
                     EnvelopeError)
            << "byte " << index;
    }

    // An answer needs at least 1 + 12 + 16 = 29 bytes, so 20 cannot hold both nonce and tag.
    const std::vector<std::uint8_t> truncated(bytes.begin(), bytes.begin() + 20);
    // In contrast to a body without "data", one that has it in an unusable form must fail and not
    // pass through. The sealed text is 42 bytes, or 56 Base64 characters without padding; cutting
    // one leaves 55, which is no multiple of four.
    const std::string malformed[] = {
        answerWith("not base64 at all!"),
        answerWith(sealed.substr(0, sealed.size() - 1)),
        answerWith(engine::Base64::Encode(truncated)),
        answerWith(""),
        answerWith(ServerEncryption::GetPayloadAfterEncryption("{}")),  // a request, not an answer
        R"({"data": 42})",
        R"({"data": {"balance": 5}})",
    };
    for (const auto& body : malformed) {
        // Written out instead of EXPECT_THROW because the message is checked as well: a bad answer
        // must not be reported as a connection problem.
        try {
            ServerEncryption::DecryptResponse("/user/balance", body);
            ADD_FAILURE() << body << " was accepted";
        } catch (const EnvelopeError& e) {
            EXPECT_EQ(std::string(e.what()).find("Cannot connect"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(ServerEncryption::DecryptResponse("/user/balance", answerWith(sealed)), R"({"balance":5})");
}

TEST_F(ServerEncryptionTest, OneSessionKeyPerRun) {
    const auto first = Bytes(ServerEncryption::GetPayloadAfterEncryption("{}"));
    const auto second = Bytes(ServerEncryption::GetPayloadAfterEncryption("{}"));
    // Cuts out the bytes after the three-byte header. The size is cast to a signed type to suit
    // iterator arithmetic.
    const auto wrappedKey = [](const std::vector<std::uint8_t>& b) {
        const auto size = static_cast<std::ptrdiff_t>(DevelopmentKey().WrappedKeySize());
        return std::vector<std::uint8_t>(b.begin() + 3, b.begin() + 3 + size);
    };
    // OAEP mixes in random bytes, so wrapping the same key twice gives different output. Equal
    // bytes therefore show that the key was wrapped once and the result reused.
    EXPECT_EQ(wrappedKey(first), wrappedKey(second)) << "every request of a run carries the same wrapped key";
    EXPECT_NE(first, second) << "but a fresh nonce";

    const auto before = EnvelopeCipher::OpenRequest(engine::Base64::Encode(first), DevelopmentKey()).key;
    const auto oldAnswer = BackendEnvelope::SealAnswerText("{}", before);

    // Drops the session key but not the configured public key, as the request sealed below still
    // opens with the development key. The first expectation must come before that request, which
    // creates the new session key.
    EncryptionComponent::ForgetKeys();  // the app starts again
    EXPECT_THROW(ServerEncryption::DecryptResponse("/user/balance", oldAnswer), EnvelopeError)
        << "no key of this run yet";
    const auto restarted = Bytes(ServerEncryption::GetPayloadAfterEncryption("{}"));
    EXPECT_NE(wrappedKey(restarted), wrappedKey(first));
    // Different wrapped bytes alone would prove little, since OAEP output varies even for one key;
    // so the unwrapped keys are compared too.
    EXPECT_NE(EnvelopeCipher::OpenRequest(engine::Base64::Encode(restarted), DevelopmentKey()).key, before);
    EXPECT_THROW(ServerEncryption::DecryptResponse("/user/balance", oldAnswer), EnvelopeError)
        << "an answer under the last run's key does not open";
}

TEST_F(ServerEncryptionTest, AnUnusablePublicKeyFailsBeforeSendingWithAClearError) {
    // Sealing itself must throw, so no envelope exists that could be sent. The setters are called
    // outside this try block: an unusable key is expected to show up when it is used, not when it
    // is set.
    const auto expectFailure = [&](const char* what) {
        try {
            ServerEncryption::GetEncryptedPayload("/user/balance", std::nullopt, Stamp());
            ADD_FAILURE() << what << ": the request was sealed";
        } catch (const EnvelopeError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("could not be encrypted"), std::string::npos) << what << ": " << message;
            EXPECT_EQ(message.find("Cannot connect"), std::string::npos) << what << ": " << message;
        }
    };
    // Correct PEM framing, but the body decodes to three zero bytes, which is no key.
    ServerEncryptionSettings::SetBackendPublicKeyPem("-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n");
    expectFailure("a broken key");

    // Well-formed and usable by OpenSSL, so this case fails only if the key size is checked as
    // well.
    EVP_PKEY* small = EVP_RSA_gen(1024);
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, small);
    char* pem = nullptr;
    // pem points into memory owned by the BIO, so the text is copied into a string before BIO_free
    // releases it.
    const long size = BIO_get_mem_data(bio, &pem);
    ServerEncryptionSettings::SetBackendPublicKeyPem(std::string(pem, static_cast<std::size_t>(size)));
    BIO_free(bio);
    EVP_PKEY_free(small);
    expectFailure("a 1024-bit key");

    ServerEncryptionSettings::SetBackendPublicKeyFile("/nonexistent/backend_public.pem");
    expectFailure("a missing key file");
}

TEST_F(ServerEncryptionTest, ARunCanUseAnotherBackendsPublicKey) {
    const auto other = BackendPrivateKey::Generate(2048);
    const auto path = std::filesystem::temp_directory_path() / "trelvik_other_backend_public.pem";
    std::ofstream(path) << other.PublicKeyPem();

    // Replaces the key that SetUp installed. The pair of checks below shows that the envelope is
    // sealed for the new key and no longer for the old one.
    ServerEncryptionSettings::SetBackendPublicKeyFile(path.string());
    const auto envelope = ServerEncryption::GetEncryptedPayload("/user/balance", std::nullopt, Stamp());
    EXPECT_EQ(BackendEnvelope(other).OpenRequest(envelope).payload["request_timestamp"], kTimestamp);
    EXPECT_THROW(Open(envelope), EnvelopeError) << "the development key cannot open it";
    std::filesystem::remove(path);

    // The same key again, now given as text, after its file has been deleted.
    ServerEncryptionSettings::SetBackendPublicKeyPem(other.PublicKeyPem());
    EXPECT_NO_THROW(BackendEnvelope(other).OpenRequest(
        ServerEncryption::GetEncryptedPayload("/user/balance", std::nullopt, Stamp())));
}

TEST_F(ServerEncryptionTest, LogLinesKeepTheirFormButNoPersonalDataOrSecrets) {
    const auto envelope = ServerEncryption::GetEncryptedPayload(
        "/user/payouts/create",
        json{{"cashout_id", 880011},
             {"payout_option_id", 1},
             {"email", "jane.doe@example.test"},
             {"full_name", "Jane Doe"},
             {"full_address", "1 Main Street, Springfield"}},
        Stamp("idfa-1", "", "user-3"));
    // Sealing one request logs exactly one line, with the same text on both channels.
    ASSERT_EQ(crashLines.size(), 1u);
    const auto& line = crashLines[0];
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
    EXPECT_EQ(line.rfind("Request url: /user/payouts/create | payload: ", 0), 0u) << line;
    EXPECT_EQ(productLines, crashLines);
    // Masking keeps the first letter, and for an email the domain too, so a line stays useful for
    // support. Numeric ids and the user id remain readable.
    EXPECT_NE(line.find("\"email\":\"j***@example.test\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"full_name\":\"J***\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"cashout_id\":880011"), std::string::npos) << line;
    EXPECT_NE(line.find("\"trelvik_user_id\":\"user-3\""), std::string::npos) << line;
    EXPECT_EQ(line.find("Jane Doe"), std::string::npos) << line;
    EXPECT_EQ(line.find("Main Street"), std::string::npos) << line;

    const auto request = Open(envelope);
    const auto answer = BackendEnvelope::SealAnswerText(
        R"({"payout":{"id":7,"status":"success","payout_option_type":1,)"
        R"("reward":{"redeem_type":0,"redeem_url":"","redeem_code":"COFFEE-10-XK22"}},"error":""})",
        request.sessionKey);
    // Cleared so that the counts below concern the answer alone.
    crashLines.clear();
    productLines.clear();
    // An empty url is logged as "generic". The redeem code can be spent by whoever reads it, so it
    // must be missing from both product lines, while the status stays visible.
    ServerEncryption::DecryptResponse("", answer);
    ASSERT_EQ(crashLines.size(), 1u);
    EXPECT_EQ(crashLines[0].rfind("Request url: generic | response: ", 0), 0u) << crashLines[0];
    ASSERT_EQ(productLines.size(), 2u);
    EXPECT_EQ(productLines[0].rfind("Decrypted Response: ", 0), 0u) << productLines[0];
    for (const auto& l : productLines) {
        EXPECT_EQ(l.find("COFFEE-10-XK22"), std::string::npos) << l;
        EXPECT_NE(l.find("\"status\":\"success\""), std::string::npos) << l;
    }
}

TEST(Base64Test, DecodingIsStrict) {
    struct Case {
        const char* text;
        std::optional<std::string> bytes;
    };
    // The valid rows cover both padding lengths and none. The refused ones have a wrong length,
    // data after padding, a line break, a character of the URL alphabet, or padding in the middle.
    const Case cases[] = {
        {"", std::string("")},
        {"Zg==", std::string("f")},
        {"Zm8=", std::string("fo")},
        {"Zm9v", std::string("foo")},
        {"Zm9vYg==", std::string("foob")},
        {"Zg=", std::nullopt},
        {"Z===", std::nullopt},
        {"Zg==Zg==", std::nullopt},
        {"Zm9v\n", std::nullopt},
        {"Zm-v", std::nullopt},
        {"Z=9v", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto decoded = engine::Base64::Decode(c.text);
        // Must stop the test on a mismatch, because *c.bytes below is valid only when both
        // optionals hold a value.
        ASSERT_EQ(decoded.has_value(), c.bytes.has_value()) << c.text;
        if (decoded) {
            EXPECT_EQ(std::string(decoded->begin(), decoded->end()), *c.bytes) << c.text;
            // Encoding the result has to give the input back, which also fixes the padding the
            // encoder writes.
            EXPECT_EQ(engine::Base64::Encode(*c.bytes), c.text);
        }
    }
}

// The seed may come from a text file whose line endings differ between systems: 65 bytes with LF,
// 68 with CRLF. Both must lead to the same key, or text enciphered on one system could not be read
// on another.
TEST(EncryptionKeyHelper, SeedLineEndingsDoNotChangeTheKeyAndBadNumbersAreRefused) {
    const std::array<int, 6> numbers = {0, 10, 20, 40, 16, 16};
    const std::string lf = "line one of the seed\nline two of the seed\nline three of the seed\n";
    const std::string crlf = "line one of the seed\r\nline two of the seed\r\nline three of the seed\r\n";
    const std::string derivation(50, 'd');
    const EncryptionKeyHelper fromLf(numbers, {lf, derivation, 3, 5});
    const EncryptionKeyHelper fromCrlf(numbers, {crlf, derivation, 3, 5});
    // Comparing the enciphered texts works only because Encipher gives the same output for the
    // same key and input.
    EXPECT_EQ(fromLf.Encipher("public key text"), fromCrlf.Encipher("public key text"));
    EXPECT_EQ(fromCrlf.Decipher(fromLf.Encipher("public key text")), "public key text");
    EXPECT_THROW(fromLf.Decipher("%%%"), EnvelopeError);
    // Valid Base64 this time, so the refusal comes from deciphering and not from decoding.
    EXPECT_THROW(fromLf.Decipher(engine::Base64::Encode(std::string(16, 'x'))), EnvelopeError);

    // Each call changes one value of the accepted set: 40 to 60, 16 to 20, 3 to 80. The
    // constructor throws, so a helper with such numbers never comes into being.
    EXPECT_THROW(EncryptionKeyHelper({0, 10, 20, 60, 16, 16}, {lf, derivation, 3, 5}), EnvelopeError);
    EXPECT_THROW(EncryptionKeyHelper({0, 10, 20, 40, 20, 16}, {lf, derivation, 3, 5}), EnvelopeError);
    EXPECT_THROW(EncryptionKeyHelper(numbers, {lf, derivation, 80, 5}), EnvelopeError);
}

}  // namespace
}  // namespace trelvik
