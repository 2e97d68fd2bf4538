#pragma once

// What of a request or answer may reach a log line or a crash-report breadcrumb.
// Personal data is masked: e-mail addresses keep their first character and
// domain ("j***@example.com"), names their first character ("J***"), addresses
// nothing ("***"). Secrets never appear: voucher codes and links, credential
// values, session and push tokens, authorisation codes, keys and passwords
// become "[redacted]". Everything else (ids, amounts, statuses) is kept.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace trelvik {

class LogRedaction {
public:
    // The JSON text with the rules above applied, as compact JSON. Text that is
    // not JSON (an HTML error page, say) comes back unchanged.
    static std::string RedactJsonText(std::string_view text);
    // The rules above, applied in place to every member at any depth.
    static void Redact(nlohmann::json& value);
};

}  // namespace trelvik
