#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post, Put, Head, Delete };

// "GET", "POST", "PUT", "HEAD" or "DELETE".
const char* ToString(HttpMethod method);

struct HttpHeader {
    std::string name;
    std::string value;
    bool operator==(const HttpHeader&) const = default;
};

// Headers in the order they are sent or were received.
using HttpHeaders = std::vector<HttpHeader>;

// The value of the named header (names compare without regard to case);
// repeated headers are joined with ", ". Empty optional when absent.
std::optional<std::string> FindHttpHeader(const HttpHeaders& headers, std::string_view name);

// One request to send through an HttpClient.
struct HttpRequest {
    // A time-out at or above this value, or of zero or less, means none.
    static constexpr double kNoTimeout = 2147483647.0;
    // The largest answer body a request takes unless it says otherwise.
    static constexpr std::size_t kDefaultMaxAnswerBytes = 4 * 1024 * 1024;

    HttpMethod method = HttpMethod::Get;
    // An absolute http or https URL; plain http only to a loopback host
    // (localhost, 127.x.x.x or [::1]).
    std::string url;
    // Sent in this order, exactly as given (names and values must not hold
    // line breaks or other control characters). The transport adds only
    // Host, Content-Length and a default Accept; it adds no Content-Type or
    // Accept-Encoding of its own and never decompresses answers.
    HttpHeaders headers;
    // Sent only when non-empty (never with HEAD).
    std::vector<std::uint8_t> body;
    // Seconds the whole transfer may take, measured on the wall clock (real
    // network time, even when the world runs on the virtual clock).
    double timeoutSeconds = kNoTimeout;
    // The largest answer body taken. A longer one (announced or as it
    // arrives, chunked or not) ends the transfer with a Transport error
    // "the answer is larger than <n> bytes", as a dropped connection does.
    std::size_t maxAnswerBytes = kDefaultMaxAnswerBytes;

    HttpRequest() = default;
    HttpRequest(HttpMethod method, std::string url) : method(method), url(std::move(url)) {}

    HttpRequest& AddHeader(std::string name, std::string value);
    HttpRequest& SetBody(std::string_view text);
    HttpRequest& SetTimeout(double seconds);
    HttpRequest& SetMaxAnswerBytes(std::size_t bytes);

    bool HasTimeout() const { return timeoutSeconds > 0 && timeoutSeconds < kNoTimeout; }
    std::optional<std::string> FindHeader(std::string_view name) const { return FindHttpHeader(headers, name); }
    std::string BodyText() const { return std::string(body.begin(), body.end()); }
};

}  // namespace engine
