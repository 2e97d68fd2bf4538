/*
 * Seals request payloads into the body {"data":"<sealed text>"} and opens the answers that come
 * back in the same shape. On the way out, the caller's members are merged with the stamp's,
 * written as JSON, encrypted and wrapped; on the way in, the sealed text is taken from the body,
 * decrypted and parsed. Failures to seal or decrypt surface as EnvelopeError, while decrypted text
 * that is not JSON is still returned, with the parser's message beside it. The regular paths hand
 * log lines to EnvelopeLog as functions that own or share what they print, and the quiet variants
 * hand it nothing.
 */
#include "app/backend/ServerEncryption.h"

#include <array>

#include <openssl/err.h>
#include <openssl/rand.h>

#include "app/backend/EnvelopeLog.h"
#include "app/backend/LogRedaction.h"
#include "app/backend/TrelvikEncryptionHandler.h"
#include "engine/text/JsonText.h"

namespace trelvik {

namespace {

std::string UrlForLog(std::string_view url) {
    return url.empty() ? std::string("generic") : LogRedaction::RedactUrl(url);
}

// An unknown identifier adds nothing (the member stays absent, or keeps the
// value the endpoint's own object gives it, as "trelvik_user_id" of the referral
// and money-safe bodies).
void AddWhenKnown(nlohmann::json& payload, const char* member, const std::string& value) {
    if (!value.empty()) {
        payload[member] = value;
    }
}

// A log line of the envelope: its bounded breadcrumb to the crash-report
// service, its whole redacted form to the product's channel. The breadcrumb
// is the answer's, kept for the caller's network breadcrumb.
std::shared_ptr<const AnswerBreadcrumb> LogValue(const std::string& head, std::shared_ptr<const nlohmann::json> value) {
    // The functions hold the value through a shared pointer, so they stay valid after the caller
    // has dropped its own. The log line and the caller share one breadcrumb object.
    auto breadcrumb = std::make_shared<const AnswerBreadcrumb>([value] { return LogRedaction::ForBreadcrumb(*value); });
    EnvelopeLog::ToCrashReport([head, breadcrumb] { return head + breadcrumb->Get(); });
    EnvelopeLog::ToProduct([head, value] { return head + LogRedaction::Write(*value, {}); });
    return breadcrumb;
}

// Printable ASCII without a quote or a backslash. Checked a block of bytes at
// a time with no branch inside the block, which the compiler turns into
// vector code (a sealed answer is kilobytes of Base64).
bool IsPlainText(std::string_view text) {
    // One unsigned comparison tests both ends of the range: 0x1F minus 0x20 wraps to a huge number
    // and 0x7F gives 0x5F, both above the limit 0x5E, while '~' (0x7E) gives exactly 0x5E and
    // passes.
    const auto bad = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return static_cast<unsigned>(byte - 0x20u > 0x7Eu - 0x20u) | static_cast<unsigned>(byte == '"') |
               static_cast<unsigned>(byte == '\\');
    };
    constexpr std::size_t kBlock = 32;
    std::size_t i = 0;
    // Stops at the last whole block and leaves up to 31 bytes to the loop below: 70 bytes are two
    // blocks and six single bytes.
    for (; i + kBlock <= text.size(); i += kBlock) {
        unsigned found = 0;
        for (std::size_t k = 0; k < kBlock; ++k) found |= bad(text[i + k]);
        if (found != 0) return false;
    }
    for (; i < text.size(); ++i) {
        if (bad(text[i])) return false;
    }
    return true;
}

// The sealed text of the body the backend writes, {"data":"<Base64>"}, read
// without a parse; none for any other shape (then the body is parsed).
std::optional<std::string_view> SealedTextOf(std::string_view body) {
    constexpr std::string_view kHead = "{\"data\":\"";
    constexpr std::string_view kTail = "\"}";
    // The length test must come first. The ten characters {"data":"} begin with the head and end
    // with the tail, but the two share a quote; the minimum of 11 rejects them and keeps the later
    // subtraction from wrapping.
    if (body.size() < kHead.size() + kTail.size() || body.substr(0, kHead.size()) != kHead ||
        body.substr(body.size() - kTail.size()) != kTail) {
        return std::nullopt;
    }
    const auto text = body.substr(kHead.size(), body.size() - kHead.size() - kTail.size());
    // A quote inside would mean further members, as in {"data":"x","type":"y"}, and a backslash an
    // escape that only a JSON parser can undo. The view returned points into the body, so it must
    // not outlive it.
    if (!IsPlainText(text)) return std::nullopt;
    return text;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// Refused before any parser or log line walks it.
void RefuseDeepNesting(std::string_view url, std::string_view text) {
    EnvelopeError::RefuseTooDeep(text, "the answer of " + UrlForLog(url));
}

}  // namespace

std::string ServerEncryption::NewGuid() {
    std::array<unsigned char, 16> bytes{};
    // RAND_bytes reports success with 1 only. Its error is taken off OpenSSL's per-thread queue so
    // that a later OpenSSL call is not blamed for it.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        ERR_clear_error();
        throw EnvelopeError("the random generator failed");
    }
    // Only the marker bits are replaced, the rest stay random: 0xFF becomes 0x4F here and 0xBF
    // below, so the third group starts with 4 and the fourth with 8, 9, a or b.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string guid;
    guid.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before these bytes give groups of 8-4-4-4-12 digits: 32 digits and 4 dashes, the
        // 36 characters reserved.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            guid += '-';
        }
        guid += kHex[bytes[i] >> 4];
        guid += kHex[bytes[i] & 0x0F];
    }
    return guid;
}

// Works on a copy, so the caller's object is untouched. An absent payload and a JSON null both
// give the stamp's members alone; an array, text or number is refused.
nlohmann::json ServerEncryption::BuildPayload(const std::optional<nlohmann::json>& payload, const PayloadStamp& stamp) {
    nlohmann::json result = nlohmann::json::object();
    if (payload && !payload->is_null()) {
        if (!payload->is_object()) {
            throw EnvelopeError("a request payload must be a JSON object");
        }
        result = *payload;
    }
    // Overwrites a "request_id" of the payload itself. A stamp that carries an id keeps it, so a
    // repeated request can go out under the same one; without it each call draws a new id.
    result["request_id"] = stamp.request_id ? *stamp.request_id : NewGuid();
    result["request_timestamp"] = stamp.request_timestamp;
    AddWhenKnown(result, "idfa", stamp.idfa);
    AddWhenKnown(result, "idfv", stamp.idfv);
    AddWhenKnown(result, "trelvik_user_id", stamp.trelvik_user_id);
    return result;
}

std::string ServerEncryption::GetEncryptedPayload(std::string_view url, const std::optional<nlohmann::json>& payload,
                                                  const PayloadStamp& stamp) {
    // The payload's members and the envelope's, in the order of BuildPayload's
    // dump, written without copying the payload.
    const bool hasPayload = payload && !payload->is_null();
    if (hasPayload && !payload->is_object()) {
        throw EnvelopeError("a request payload must be a JSON object");
    }
    // Must live as long as the members list, which holds pointers into this object and into the
    // payload, not copies.
    const nlohmann::json added = BuildPayload(std::nullopt, stamp);
    LogRedaction::Members members;
    auto own = hasPayload ? payload->cbegin() : added.cend();
    const auto ownEnd = hasPayload ? payload->cend() : added.cend();
    auto extra = added.cbegin();
    // Merges two sequences that nlohmann's default object keeps sorted by key. With a payload of
    // "amount" and "request_id", "amount" goes first; at "request_id" the keys are equal, the
    // payload's value is skipped and the stamp's is written, so each name appears once and the
    // stamp wins, as in BuildPayload.
    while (own != ownEnd || extra != added.cend()) {
        if (extra == added.cend() || (own != ownEnd && own.key() < extra.key())) {
            members.emplace_back(own.key(), &*own);
            ++own;
        } else {
            if (own != ownEnd && own.key() == extra.key()) ++own;
            members.emplace_back(extra.key(), &*extra);
            ++extra;
        }
    }
    // Shared with the product's log line, which may be written later.
    auto shared = std::make_shared<std::string>("{");
    std::string& text = *shared;
    try {
        for (const auto& [name, value] : members) {
            // The text starts as "{", so a length above 1 means a member is already there and a
            // comma is due.
            if (text.size() > 1) text += ',';
            engine::JsonText::AppendString(text, name);
            text += ':';
            text += value->dump();
        }
    } catch (const nlohmann::json::exception& e) {
        // A text member that is not valid UTF-8.
        throw EnvelopeError(std::string("the request payload could not be written: ") + e.what());
    }
    text += '}';
    const std::string head = "Request url: " + UrlForLog(url) + " | payload: ";
    // This line is written out at once, outside the function, because the members point into
    // objects that may be gone when the function runs. The product's line below shares the
    // finished text instead and can leave its redaction for later.
    EnvelopeLog::ToCrashReport([line = head + LogRedaction::Write(members, {true, LogRedaction::kBreadcrumbBytes})] {
        return line;
    });
    EnvelopeLog::ToProduct([head, shared = std::shared_ptr<const std::string>(shared)] {
        return head + LogRedaction::RedactJsonText(*shared);
    });
    std::string sealed;
    try {
        sealed = TrelvikEncryptionHandler::Instance().Encrypt(text);
    } catch (const EnvelopeError& e) {
        throw EnvelopeError(std::string("the request payload could not be encrypted: ") + e.what());
    }
    // Base64 needs no escaping: this is the dump of {"data": sealed}.
    std::string body;
    // The wrapping adds 11 characters, nine before the sealed text and two after, so the body is
    // built in one allocation.
    body.reserve(sealed.size() + 12);
    body.append("{\"data\":\"").append(sealed).append("\"}");
    return body;
}

std::string ServerEncryption::GetEncryptedPayload(std::string_view url, std::string_view payloadJson,
                                                  const PayloadStamp& stamp) {
    // Blank text counts as no payload, and the body then carries the stamp's members alone.
    if (payloadJson.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return GetEncryptedPayload(url, std::optional<nlohmann::json>{}, stamp);
    }
    auto parsed = nlohmann::json::parse(payloadJson, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        throw EnvelopeError("a request payload must be a JSON object");
    }
    return GetEncryptedPayload(url, std::optional<nlohmann::json>(std::move(parsed)), stamp);
}

// Gives the same body shape as GetEncryptedPayload but goes through BuildPayload's copy and hands
// no line to EnvelopeLog.
std::string ServerEncryption::SealQuietly(std::string_view payloadJson, const PayloadStamp& stamp) {
    std::optional<nlohmann::json> payload;
    if (!IsBlank(payloadJson)) {
        auto parsed = nlohmann::json::parse(payloadJson, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            throw EnvelopeError("a request payload must be a JSON object");
        }
        payload = std::move(parsed);
    }
    std::string text;
    try {
        text = BuildPayload(payload, stamp).dump();
    } catch (const nlohmann::json::exception& e) {
        throw EnvelopeError(std::string("the request payload could not be written: ") + e.what());
    }
    return nlohmann::json{{"data", GetPayloadAfterEncryption(text)}}.dump();
}

// Has no unsealed mode: a body without a text "data" is refused, whatever else it holds. The
// decrypted text is returned unparsed, so the caller must not assume it is JSON.
std::string ServerEncryption::OpenQuietly(std::string_view body) {
    std::string sealedText;
    if (const auto sealed = SealedTextOf(body)) {
        sealedText = std::string(*sealed);
    } else {
        RefuseDeepNesting("generic", body);
        auto parsed = nlohmann::json::parse(body, nullptr, false);
        auto data = parsed.is_object() ? parsed.find("data") : parsed.end();
        if (parsed.is_discarded() || !parsed.is_object() || data == parsed.end() || !data->is_string()) {
            throw EnvelopeError("the answer came without its seal and is not believed");
        }
        sealedText = data->get<std::string>();
    }
    try {
        return TrelvikEncryptionHandler::Instance().DecryptDataQuietly(sealedText);
    } catch (const EnvelopeError& e) {
        throw EnvelopeError(std::string("the answer could not be decrypted: ") + e.what());
    }
}

std::string ServerEncryption::GetPayloadAfterEncryption(std::string_view payloadText) {
    try {
        return TrelvikEncryptionHandler::Instance().Encrypt(payloadText);
    } catch (const EnvelopeError& e) {
        throw EnvelopeError(std::string("the request payload could not be encrypted: ") + e.what());
    }
}

OpenedAnswer ServerEncryption::OpenResponse(std::string_view url, std::string_view body, AnswerSealing sealing) {
    const auto refuseUnsealed = [&] {
        throw EnvelopeError("the success answer of " + UrlForLog(url) +
                            " came without its seal and is not believed");
    };
    std::string sealedText;
    // The usual sealed body skips the outer parse. The sealing argument is not consulted here,
    // since it only decides what happens to a body without a seal.
    if (const auto sealed = SealedTextOf(body)) {
        sealedText = std::string(*sealed);
    } else {
        RefuseDeepNesting(url, body);
        auto parsed = nlohmann::json::parse(body, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            // A blank body passes even when a seal is required and comes back with no value and
            // "not JSON" as its error. When no seal is required, [1,2] comes back with a value,
            // and an HTML page with its text and the error. Neither gets a breadcrumb, so callers
            // must allow for a null one.
            if (sealing == AnswerSealing::Required && !IsBlank(body)) refuseUnsealed();
            OpenedAnswer plain{std::string(body), nullptr, {}};
            if (parsed.is_discarded()) {
                plain.parseError = "not JSON";
            } else {
                plain.value = std::make_shared<const nlohmann::json>(std::move(parsed));
            }
            return plain;
        }
        auto data = parsed.find("data");
        if (data == parsed.end()) {
            if (sealing == AnswerSealing::Required) refuseUnsealed();
            auto value = std::make_shared<const nlohmann::json>(std::move(parsed));
            auto breadcrumb = LogValue("Request url: " + UrlForLog(url) + " doesn't contains data | response: ", value);
            return OpenedAnswer{std::string(body), std::move(value), {}, std::move(breadcrumb)};
        }
        // Refused in both sealing modes: a "data" that is null or an object is not taken for a
        // plain answer.
        if (!data->is_string()) {
            throw EnvelopeError("the answer could not be decrypted: the answer's \"data\" is not a sealed text");
        }
        // Moves the text out rather than copying it; the parsed object is not read again.
        sealedText = std::move(data->get_ref<std::string&>());
    }
    OpenedAnswer answer;
    try {
        answer.text = TrelvikEncryptionHandler::Instance().DecryptData(sealedText);
    } catch (const EnvelopeError& e) {
        throw EnvelopeError(std::string("the answer could not be decrypted: ") + e.what());
    }
    // The check before the outer parse saw only the envelope, and the short path had none, so the
    // decrypted text needs its own before it is parsed.
    RefuseDeepNesting(url, answer.text);
    // A parse failure does not fail the call: the text is kept, the value stays null and
    // parseError says why. Callers must test the value before using it.
    try {
        answer.value = std::make_shared<const nlohmann::json>(nlohmann::json::parse(answer.text));
    } catch (const nlohmann::json::exception& e) {  // not JSON, or a number past a double
        answer.parseError = e.what();
    }
    const std::string head = "Request url: " + UrlForLog(url) + " | response: ";
    if (answer.value) {
        answer.breadcrumb = LogValue(head, answer.value);
    } else {
        // A copy of its own, because the answer goes to the caller while the functions below may
        // still need the text.
        auto text = std::make_shared<const std::string>(answer.text);
        answer.breadcrumb =
            std::make_shared<const AnswerBreadcrumb>([text] { return LogRedaction::BreadcrumbOfText(*text); });
        EnvelopeLog::ToCrashReport([head, breadcrumb = answer.breadcrumb] { return head + breadcrumb->Get(); });
        EnvelopeLog::ToProduct([head, text] { return head + *text; });
    }
    return answer;
}

// Drops the parsed value and parseError, so decrypted text that is not JSON is returned with no
// sign of it.
std::string ServerEncryption::DecryptResponse(std::string_view url, std::string_view body, AnswerSealing sealing) {
    return OpenResponse(url, body, sealing).text;
}

}  // namespace trelvik
