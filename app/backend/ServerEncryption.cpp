#include "app/backend/ServerEncryption.h"

#include <array>

#include <openssl/err.h>
#include <openssl/rand.h>

#include "app/backend/EnvelopeLog.h"
#include "app/backend/LogRedaction.h"
#include "app/backend/TrelvikEncryptionHandler.h"

namespace trelvik {

namespace {

std::string UrlForLog(std::string_view url) { return url.empty() ? std::string("generic") : std::string(url); }

void LogBoth(const EnvelopeLog::Message& message) {
    EnvelopeLog::ToCrashReport(message);
    EnvelopeLog::ToProduct(message);
}

// An unknown identifier adds nothing (the member stays absent, or keeps the
// value the endpoint's own object gives it, as "trelvik_user_id" of the referral
// and money-safe bodies).
void AddWhenKnown(nlohmann::json& payload, const char* member, const std::string& value) {
    if (!value.empty()) {
        payload[member] = value;
    }
}

}  // namespace

std::string ServerEncryption::NewGuid() {
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        ERR_clear_error();
        throw EnvelopeError("the random generator failed");
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string guid;
    guid.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            guid += '-';
        }
        guid += kHex[bytes[i] >> 4];
        guid += kHex[bytes[i] & 0x0F];
    }
    return guid;
}

nlohmann::json ServerEncryption::BuildPayload(const std::optional<nlohmann::json>& payload, const PayloadStamp& stamp) {
    nlohmann::json result = nlohmann::json::object();
    if (payload && !payload->is_null()) {
        if (!payload->is_object()) {
            throw EnvelopeError("a request payload must be a JSON object");
        }
        result = *payload;
    }
    result["request_id"] = NewGuid();
    result["request_timestamp"] = stamp.request_timestamp;
    AddWhenKnown(result, "idfa", stamp.idfa);
    AddWhenKnown(result, "idfv", stamp.idfv);
    AddWhenKnown(result, "trelvik_user_id", stamp.trelvik_user_id);
    return result;
}

std::string ServerEncryption::GetEncryptedPayload(std::string_view url, const std::optional<nlohmann::json>& payload,
                                                  const PayloadStamp& stamp) {
    std::string text;
    try {
        text = BuildPayload(payload, stamp).dump();
    } catch (const nlohmann::json::exception& e) {
        // A text member that is not valid UTF-8.
        throw EnvelopeError(std::string("the request payload could not be written: ") + e.what());
    }
    LogBoth([url = UrlForLog(url), text] {
        return "Request url: " + url + " | payload: " + LogRedaction::RedactJsonText(text);
    });
    std::string sealed;
    try {
        sealed = TrelvikEncryptionHandler::Instance().Encrypt(text);
    } catch (const EnvelopeError& e) {
        throw EnvelopeError(std::string("the request payload could not be encrypted: ") + e.what());
    }
    return nlohmann::json{{"data", std::move(sealed)}}.dump();
}

std::string ServerEncryption::GetEncryptedPayload(std::string_view url, std::string_view payloadJson,
                                                  const PayloadStamp& stamp) {
    if (payloadJson.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return GetEncryptedPayload(url, std::optional<nlohmann::json>{}, stamp);
    }
    auto parsed = nlohmann::json::parse(payloadJson, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        throw EnvelopeError("a request payload must be a JSON object");
    }
    return GetEncryptedPayload(url, std::optional<nlohmann::json>(std::move(parsed)), stamp);
}

std::string ServerEncryption::GetPayloadAfterEncryption(std::string_view payloadText) {
    try {
        return TrelvikEncryptionHandler::Instance().Encrypt(payloadText);
    } catch (const EnvelopeError& e) {
        throw EnvelopeError(std::string("the request payload could not be encrypted: ") + e.what());
    }
}

std::string ServerEncryption::DecryptResponse(std::string_view url, std::string_view body) {
    EnvelopeError::RefuseTooDeep(body, "the answer");
    auto parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        return std::string(body);
    }
    if (!parsed.contains("data")) {
        LogBoth([url = UrlForLog(url), text = std::string(body)] {
            return "Request url: " + url + " doesn't contains data | response: " + LogRedaction::RedactJsonText(text);
        });
        return std::string(body);
    }
    std::string plain;
    try {
        plain = TrelvikEncryptionHandler::Instance().Decrypt(body);
    } catch (const EnvelopeError& e) {
        throw EnvelopeError(std::string("the answer could not be decrypted: ") + e.what());
    }
    LogBoth([url = UrlForLog(url), plain] {
        return "Request url: " + url + " | response: " + LogRedaction::RedactJsonText(plain);
    });
    return plain;
}

}  // namespace trelvik
