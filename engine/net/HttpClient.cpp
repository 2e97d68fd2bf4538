#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>

#include "engine/scene/World.h"

namespace engine {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

struct CurlTextDeleter {
    void operator()(char* text) const { curl_free(text); }
};

std::string Lower(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::optional<std::string> UrlPart(CURLU* url, CURLUPart part) {
    char* raw = nullptr;
    if (curl_url_get(url, part, &raw, 0) != CURLUE_OK || raw == nullptr) return std::nullopt;
    std::unique_ptr<char, CurlTextDeleter> owned(raw);
    return std::string(raw);
}

bool IsLoopbackIpv4(const std::string& host) {
    int parts = 0;
    int first = -1;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = host.find('.', start);
        std::size_t end = dot == std::string::npos ? host.size() : dot;
        std::size_t length = end - start;
        if (length == 0 || length > 3) return false;
        int value = 0;
        for (std::size_t i = start; i < end; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(host[i]))) return false;
            value = value * 10 + (host[i] - '0');
        }
        if (value > 255) return false;
        if (parts == 0) first = value;
        ++parts;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts == 4 && first == 127;
}

// A header name is a token (RFC 9110).
bool IsTokenChar(unsigned char c) {
    if (std::isalnum(c)) return true;
    switch (c) {
        case '!': case '#': case '$': case '%': case '&': case '\'': case '*': case '+':
        case '-': case '.': case '^': case '_': case '`': case '|': case '~':
            return true;
        default:
            return false;
    }
}

bool IsValidHeaderValue(const std::string& value) {
    for (unsigned char c : value) {
        if (c == '\t') continue;
        if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

}  // namespace

bool HttpClient::IsLoopbackHost(std::string_view host) {
    std::string lower = Lower(std::string(host));
    return lower == "localhost" || lower == "[::1]" || lower == "::1" || IsLoopbackIpv4(lower);
}

HttpClient::HttpClient() : liveness_(std::make_shared<int>(0)) {}

HttpClient::~HttpClient() { Detach(); }

void HttpClient::Attach(World& world) {
    Detach();
    world_ = &world;
    pumpId_ = world.AddFramePump([this] { Pump(); }, [this] { return RealTransfersPending(); });
}

void HttpClient::Detach() {
    if (world_ != nullptr) world_->RemoveFramePump(pumpId_);
    world_ = nullptr;
    pumpId_ = 0;
}

std::optional<std::string> HttpClient::CheckRequest(const HttpRequest& request) {
    if (request.url.empty()) return std::string("empty URL");
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url) return std::string("out of memory");
    if (curl_url_set(url.get(), CURLUPART_URL, request.url.c_str(), 0) != CURLUE_OK) {
        return std::string("malformed URL");
    }
    std::string scheme = Lower(UrlPart(url.get(), CURLUPART_SCHEME).value_or(""));
    if (scheme != "http" && scheme != "https") return std::string("only http and https URLs are allowed");
    std::string host = UrlPart(url.get(), CURLUPART_HOST).value_or("");
    if (host.empty()) return std::string("URL without a host");
    if (scheme == "http" && !IsLoopbackHost(host)) {
        return std::string("plain http is allowed only to loopback hosts");
    }
    for (const auto& header : request.headers) {
        if (header.name.empty()) return std::string("empty header name");
        for (unsigned char c : header.name) {
            if (!IsTokenChar(c)) return std::string("malformed header name");
        }
        if (!IsValidHeaderValue(header.value)) return "control character in the value of header " + header.name;
    }
    if (request.method == HttpMethod::Head && !request.body.empty()) {
        return std::string("a HEAD request carries no body");
    }
    return std::nullopt;
}

}  // namespace engine
