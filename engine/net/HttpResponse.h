#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace engine {

// Why a request did not succeed. The texts that go with each kind (the
// response's errorText) are fixed, so callers may test them:
//
//   CannotConnect     "Cannot connect to destination host"
//                     (connection refused, network or host unreachable)
//   HostNotFound      "Cannot connect to destination host: the host name could not be resolved"
//   Timeout           "Request timeout"
//   ConnectionLost    "Connection lost before the answer was complete"
//                     (closed or reset without a full answer)
//   SecureConnection  "Secure connection failed" (TLS handshake or certificate)
//   InvalidRequest    "Invalid request: <reason>" (bad URL, scheme or header;
//                     nothing was sent)
//   Aborted           "Request aborted"
//   Transport         "Transport error: <libcurl's text for the code>"
//   HttpStatus        "HTTP/1.1 <code> <reason>" for an answer with a status
//                     of 400 or more; status, headers and body stay readable
//
// Only the first two contain "Cannot connect": that is how callers tell "no
// connection" from every other failure. Every kind but HttpStatus means no
// HTTP answer came: the status code is 0 and there are no headers or body.
enum class HttpError {
    None,
    CannotConnect,
    HostNotFound,
    Timeout,
    ConnectionLost,
    SecureConnection,
    InvalidRequest,
    Aborted,
    Transport,
    HttpStatus,
};

// The fixed text of a kind (for InvalidRequest and Transport the prefix,
// without the detail).
const char* HttpErrorText(HttpError error);

// The kind of a request's result by name: "Success", "ConnectionError" (no
// HTTP answer came) or "ProtocolError" (an answer with a status of 400 or more).
const char* HttpResultName(HttpError error);

// "HTTP/1.1 500 Internal Server Error": the reason comes from the standard
// table, never from the server.
std::string HttpStatusErrorText(int statusCode);

// The standard reason phrase of a status code ("Client Error" / "Server
// Error" / "Unknown" for codes outside the table).
const char* HttpReasonPhrase(int statusCode);

// What came back for one request.
struct HttpResponse {
    int statusCode = 0;  // 0 when no HTTP answer came
    HttpHeaders headers;  // in the order received
    std::vector<std::uint8_t> body;
    HttpError error = HttpError::None;
    std::string errorText;  // empty on success

    // An answer with a status below 400.
    bool IsSuccess() const { return error == HttpError::None; }
    // Failed without any HTTP answer (every kind but HttpStatus).
    bool IsTransportError() const { return error != HttpError::None && error != HttpError::HttpStatus; }
    // An HTTP answer came, whatever its status.
    bool HasHttpAnswer() const { return statusCode != 0 && !IsTransportError(); }

    std::optional<std::string> FindHeader(std::string_view name) const { return FindHttpHeader(headers, name); }
    // The header's value, empty when absent.
    std::string Header(std::string_view name) const { return FindHeader(name).value_or(std::string()); }
    std::string ContentType() const { return Header("Content-Type"); }
    std::string BodyText() const { return std::string(body.begin(), body.end()); }

    // An HTTP answer: a status of 400 or more gets the HttpStatus error and its text.
    static HttpResponse FromStatus(int statusCode, std::string_view body = {}, HttpHeaders headers = {});
    // No HTTP answer; the detail is appended to the kind's text where it takes one.
    static HttpResponse Failure(HttpError error, std::string_view detail = {});
};

}  // namespace engine
