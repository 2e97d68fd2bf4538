/*
 * Fills in a request step by step and looks headers up without regard to case. The setters return
 * the request itself so that calls can be chained, and they store their values unchecked.
 */
#include "engine/net/HttpRequest.h"

#include <cctype>

namespace engine {

namespace {
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast keeps bytes above 127 from reaching std::tolower as negative values, for which
        // its behaviour is undefined.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}
}  // namespace

const char* ToString(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get: return "GET";
        case HttpMethod::Post: return "POST";
        case HttpMethod::Put: return "PUT";
        case HttpMethod::Head: return "HEAD";
        case HttpMethod::Delete: return "DELETE";
    }
    return "GET";
}

std::optional<std::string> FindHttpHeader(const HttpHeaders& headers, std::string_view name) {
    std::optional<std::string> found;
    for (const auto& header : headers) {
        if (!SameName(header.name, name)) continue;
        // Tests the optional, not the text, so an empty first value still counts: the values ""
        // and "b" give ", b".
        if (found) {
            *found += ", ";
            *found += header.value;
        } else {
            found = header.value;
        }
    }
    return found;
}

HttpRequest& HttpRequest::AddHeader(std::string name, std::string value) {
    headers.push_back({std::move(name), std::move(value)});
    return *this;
}

HttpRequest& HttpRequest::SetBody(std::string_view text) {
    // Replaces any earlier body with a copy, so the text need not outlive the call.
    body.assign(text.begin(), text.end());
    return *this;
}

HttpRequest& HttpRequest::SetTimeout(double seconds) {
    timeoutSeconds = seconds;
    return *this;
}

HttpRequest& HttpRequest::SetMaxAnswerBytes(std::size_t bytes) {
    maxAnswerBytes = bytes;
    return *this;
}

}  // namespace engine
