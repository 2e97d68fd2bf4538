#pragma once

// The request envelope of the backend.
//
// A request body is {"data": <sealed payload>}; the payload is the endpoint's
// JSON object with "request_id" (a new GUID unless the stamp names one,
// replacing any the object holds),
// "request_timestamp" and, when known, "idfa", "idfv" and "trelvik_user_id".
// A success answer of a sealed request comes back sealed the same way
// ({"data": ...}); a plain one is refused, since anyone on the way could have
// written it. Error answers (the region refusal among them) and the answers of
// the endpoints that are plain by design (the PayPal and app-rating requests)
// may be plain and pass through unchanged.
//
// Failures of the cipher are thrown as EnvelopeError (never a text with
// "Cannot connect"); the backend client reports them through the request's
// completion.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/backend/encryption/EnvelopeError.h"

namespace trelvik {

// What the envelope adds to every payload besides the request id.
struct PayloadStamp {
    // Server-synchronised time in the round-trip format, e.g. "2026-01-02T03:04:05.1234567Z".
    std::string request_timestamp;
    // The user's identifiers; an empty one is unknown and left out of the payload.
    std::string idfa;
    std::string idfv;
    std::string trelvik_user_id;
    // The request id to write; none: a new one. A record sent again keeps the
    // id of its first sending, so the backend applies it once.
    std::optional<std::string> request_id;
};

// Whether an answer must come sealed.
enum class AnswerSealing {
    Required,  // a success answer of a sealed request
    Optional,  // an error answer, or an answer of an endpoint that is plain by design
};

// A breadcrumb text written on first use and kept; Get may be called from
// any thread.
class AnswerBreadcrumb {
public:
    explicit AnswerBreadcrumb(std::function<std::string()> write) : _write(std::move(write)) {}
    const std::string& Get() const {
        std::call_once(_once, [this] { _text = _write(); });
        return _text;
    }

private:
    std::function<std::string()> _write;
    mutable std::once_flag _once;
    mutable std::string _text;
};

// An answer as the envelope opened it: its plain text and that text parsed,
// once, for the caller to read its record from.
struct OpenedAnswer {
    std::string text;
    // Null when the text is not JSON; then parseError says why.
    std::shared_ptr<const nlohmann::json> value;
    std::string parseError;
    // The answer's breadcrumb (LogRedaction::ForBreadcrumb of the value, or
    // BreadcrumbOfText of the text), written on first use and then shared by
    // the log lines that carry it; null when the envelope logged none.
    std::shared_ptr<const AnswerBreadcrumb> breadcrumb;
};

class ServerEncryption {
public:
    // The payload object with the envelope's members added or replaced. No payload
    // (or null) is an empty object. Throws EnvelopeError when the payload is not
    // a JSON object.
    static nlohmann::json BuildPayload(const std::optional<nlohmann::json>& payload, const PayloadStamp& stamp);

    // The envelope text {"data": ...} for the payload object, or for none.
    // `url` names the request in the log lines ("generic" when empty).
    static std::string GetEncryptedPayload(std::string_view url, const std::optional<nlohmann::json>& payload,
                                           const PayloadStamp& stamp);
    // The same for a payload given as JSON text (empty text: no payload). Throws
    // EnvelopeError when the text is not a JSON object.
    static std::string GetEncryptedPayload(std::string_view url, std::string_view payloadJson,
                                           const PayloadStamp& stamp);

    // The sealed text of an already complete payload text (the collector's records).
    static std::string GetPayloadAfterEncryption(std::string_view payloadText);

    // The plain text of an answer body: a JSON object with "data" is opened.
    // Where sealing is optional, a body without "data" and a body that is not a
    // JSON object (an HTML error page, a bare array) come back unchanged; where it
    // is required, such a body (other than an empty one) is refused. Throws
    // EnvelopeError when a sealed answer does not open (tampered, truncated, not
    // Base64, no key of this run), when a required seal is missing, and when the
    // answer is nested deeper than engine::JsonDepth::kLimit.
    static OpenedAnswer OpenResponse(std::string_view url, std::string_view body, AnswerSealing sealing);
    static std::string DecryptResponse(std::string_view url, std::string_view body,
                                       AnswerSealing sealing = AnswerSealing::Optional);

    // The envelope text of a payload given as JSON text, and the plain text of
    // a sealed answer, without any log line or breadcrumb: for requests whose
    // body must never be logged (a face check carries the scan). Safe from any
    // thread when the stamp was taken on the main thread. Throw EnvelopeError
    // as the logging forms do; an answer without a seal is refused.
    static std::string SealQuietly(std::string_view payloadJson, const PayloadStamp& stamp);
    static std::string OpenQuietly(std::string_view body);

    // A new random GUID, 36 lower-case characters with hyphens (version 4).
    static std::string NewGuid();
};

}  // namespace trelvik
