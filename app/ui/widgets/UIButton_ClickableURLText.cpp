/*
 * Turns the label's text into an https link on click and opens it, or logs a warning. LinkOf makes
 * the decision from the scheme that SchemeOf finds, and the click handler opens nothing that
 * LinkOf has not returned.
 */
#include "app/ui/widgets/UIButton_ClickableURLText.h"

#include <cctype>

#include "app/core/logging/ChannelLoggers.h"
#include "app/ui/widgets/UI_OpenLinkButton.h"

namespace trelvik {

namespace {

constexpr std::string_view kHttps = "https://";

// The character functions are undefined for negative values, which a plain char may hold for
// non-ASCII bytes, hence the cast.
bool IsAlpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The scheme the text opens with (letters, digits, "+", "-", "." after a
// letter, then ":"), or empty. "host:8080" is a host with a port, not a scheme.
std::string_view SchemeOf(std::string_view text) {
    if (text.empty() || !IsAlpha(text[0])) return {};
    std::size_t i = 1;
    while (i < text.size() && (IsAlpha(text[i]) || IsDigit(text[i]) || text[i] == '+' || text[i] == '-' || text[i] == '.'))
        ++i;
    if (i >= text.size() || text[i] != ':') return {};
    std::size_t port = i + 1;
    while (port < text.size() && IsDigit(text[port])) ++port;
    // Digits count as a port only if the text ends there or a path, query or fragment follows.
    // "host:8080/a" has no scheme, while in "tel:12x" the x after the digits leaves "tel" as the
    // scheme.
    bool isPort = port > i + 1 && (port == text.size() || text[port] == '/' || text[port] == '?' || text[port] == '#');
    return isPort ? std::string_view() : text.substr(0, i);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

std::optional<std::string> UIButton_ClickableURLText::LinkOf(std::string_view text) {
    if (text.substr(0, kHttps.size()) == kHttps) return std::string(text);
    std::string_view scheme = SchemeOf(text);
    if (scheme.empty()) return std::string(kHttps) + std::string(text);
    if (EqualsIgnoringCase(scheme, "https") && text.substr(scheme.size(), 3) == "://") return std::string(text);
    return std::nullopt;
}

void UIButton_ClickableURLText::OnButtonClick() {
    auto* label = Component2();
    if (!label) return;
    if (auto link = LinkOf(label->text)) {
        UI_OpenLinkButton::OpenUrl(*link);
        return;
    }
    // The message leaves the refused text out of the log.
    UILogger::Log([] { return "UIButton_ClickableURLText: a link that is not https is not opened"; },
                  LogSeverity::Warning);
}

}  // namespace trelvik
