#pragma once

// What of a request or answer may reach a log line or a crash-report breadcrumb.
// Personal data is masked: e-mail addresses keep their first character and
// domain ("j***@example.com"), names their first character ("J***"), addresses
// nothing ("***"). Secrets never appear: voucher codes and links, credential
// values, session and push tokens, authorisation codes, keys and passwords
// become "[redacted]". Everything else (ids, amounts, statuses) is kept.
//
// A breadcrumb also masks the user's identifiers ("idfa", "idfv",
// "trelvik_user_id" become "***") and is a line, not a copy: it keeps the
// first kBreadcrumbBytes of the redacted text and ends a longer one with "…".
//
// Every walk here keeps its own stack, so a value nested however deep is
// redacted without deep recursion.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace trelvik {

class LogRedaction {
public:
    static constexpr std::size_t kBreadcrumbBytes = 2048;

    struct Options {
        bool maskIdentifiers = false;
        // Past this many bytes the text is cut (at a character's start) and "…" added.
        std::size_t maxBytes = std::string::npos;
    };

    // The JSON text with the rules above applied, as compact JSON. Text that is
    // not JSON (an HTML error page, say) comes back unchanged.
    static std::string RedactJsonText(std::string_view text);
    // The rules above, applied in place to every member at any depth.
    static void Redact(nlohmann::json& value);
    // The value with the rules applied, written as compact JSON (the bytes
    // Redact and dump would give, up to the bound) without copying it.
    static std::string Write(const nlohmann::json& value, const Options& options);
    // An object of these members (name and value), written in the given order
    // with the same rules: a value and members added to it, without copying it.
    using Members = std::vector<std::pair<std::string_view, const nlohmann::json*>>;
    static std::string Write(const Members& members, const Options& options);

    // The breadcrumb form of a value, and of a text (parsed when it is JSON;
    // other text is only cut).
    static std::string ForBreadcrumb(const nlohmann::json& value);
    static std::string BreadcrumbOfText(std::string_view text);

    // The URL with its user information (a name and password before the
    // host, "https://user:secret@host/...") masked as "***"; other URLs come
    // back unchanged.
    static std::string RedactUrl(std::string_view url);
};

}  // namespace trelvik
