/*
 * Turns payout credentials into links and codes that can be opened, copied or shown as markup.
 * SponsoredLink picks the first url credential and completes it through Prefixed; Open hands a
 * link to the platform only after IsOpenable accepts it as http or https with a host. LinkMarkup
 * builds link text, with LinkTarget preparing the address and PlainText the label. No state is
 * kept between calls.
 */
#include "app/cashout/redeem/RedemptionLinks.h"

#include <cctype>

#include "app/core/logging/ChannelLoggers.h"
#include "app/core/utils/ClipboardUtility.h"
#include "engine/platform/PlatformBridge.h"

namespace trelvik {

namespace {

bool IsSchemeChar(char c) {
    // The cast is needed because isalnum is undefined for negative char values, which bytes above
    // 0x7f can be.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

// The scheme of the text ("https" of "https://x"), empty when it names none.
std::string_view SchemeOf(std::string_view text) {
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text.front()))) return {};
    std::size_t n = 1;
    while (n < text.size() && IsSchemeChar(text[n])) ++n;
    if (n >= text.size() || text[n] != ':') return {};
    return text.substr(0, n);
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// The result points into the payout, so it is valid only while that object and its list stay
// unchanged.
const Response_Payout_Reward_Credential* RedemptionLinks::FirstCredential(const Response_Payout& payout,
                                                                          std::string_view type) {
    if (!payout.payout_reward) return nullptr;
    for (const auto& credential : payout.payout_reward->credentialList)
        if (credential.type == type) return &credential;
    return nullptr;
}

std::string RedemptionLinks::Prefixed(std::string_view value) {
    if (value.empty()) return {};
    // A text with another scheme is left alone, so mailto:x stays as it is and IsOpenable refuses
    // it; shop/x gets the prefix.
    if (!SchemeOf(value).empty()) return std::string(value);
    return "https://" + std::string(value);
}

bool RedemptionLinks::IsOpenable(std::string_view url) {
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    const std::string scheme = Lower(SchemeOf(url));
    if (scheme != "http" && scheme != "https") return false;
    std::string_view rest = url.substr(scheme.size() + 1);
    if (rest.substr(0, 2) != "//") return false;
    rest.remove_prefix(2);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#\\"));
    // The last @ ends the user part: user@shop:443 leaves shop:443 here and shop once the port is
    // cut below. With :443 alone the host is empty and the link is refused.
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    // A bracketed host holds colons of its own, so it is handled before the port cut: [::1] closes
    // at 4 and passes, [] closes at 1 and fails.
    if (!host.empty() && host.front() == '[') {
        const auto close = host.find(']');
        return close != std::string_view::npos && close > 1;
    }
    host = host.substr(0, host.find(':'));
    return !host.empty();
}

bool RedemptionLinks::Open(std::string_view url, std::string_view what) {
    if (!IsOpenable(url)) {
        UILogger::Log([what] { return "Redemption: the " + std::string(what) + " is not a web link; not opened"; },
                           LogSeverity::Warning);
        return false;
    }
    engine::PlatformBridge::Instance().OpenUrl(std::string(url));
    return true;
}

bool RedemptionLinks::Copy(const std::string& code) {
    // Only a PlatformError becomes false; other exceptions pass through to the caller.
    try {
        ClipboardUtility::SetTextClipboard(code);
        return true;
    } catch (const engine::PlatformError&) {
        UILogger::Log([] { return std::string("Redemption: the clipboard took no code"); }, LogSeverity::Error);
        return false;
    }
}

std::string RedemptionLinks::PlainText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '<' && c != '>' && c != '"') out.push_back(c);
    return out;
}

std::string RedemptionLinks::LinkTarget(std::string_view url) {
    std::string out;
    out.reserve(url.size());
    // Characters that could end the quoted target are percent-encoded rather than dropped, so the
    // address loses nothing: a<b becomes a%3Cb. PlainText drops them from the label instead.
    for (char c : url) {
        if (c == '<')
            out += "%3C";
        else if (c == '>')
            out += "%3E";
        else if (c == '"')
            out += "%22";
        else
            out.push_back(c);
    }
    return out;
}

std::string RedemptionLinks::LinkMarkup(std::string_view target, std::string_view text) {
    if (text.empty()) return {};
    return "<link=\"" + LinkTarget(target) + "\">" + PlainText(text) + "</link>";
}

std::string RedemptionLinks::SponsoredLink(const Response_Payout& payout) {
    const auto* credential = FirstCredential(payout, "url");
    return credential ? Prefixed(credential->value) : std::string();
}

}  // namespace trelvik
