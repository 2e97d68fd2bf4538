/*
 * Checks the kind of a link first and only then cuts one query value out of it, working on the
 * platform's current intent or on a link passed in. Reading leaves the intent as it is, so a
 * caller that wants the link to act once calls ClearDeeplink afterwards.
 */
#include "app/core/deeplinks/AndroidDeeplinkUtility.h"

#include "engine/platform/PlatformBridge.h"

namespace trelvik {

std::optional<std::string> AndroidDeeplinkUtility::FetchDeepLinkManually() {
    return engine::PlatformBridge::Instance().GetIntentData();
}

bool AndroidDeeplinkUtility::IsLinkOfKind(std::string_view link, std::string_view redirectUrl) {
    // An empty prefix would match any link, so it is refused.
    if (redirectUrl.empty() || link.substr(0, redirectUrl.size()) != redirectUrl) return false;
    if (link.size() == redirectUrl.size()) return true;
    const char next = link[redirectUrl.size()];
    return next == '/' || next == '?' || next == '#';
}

std::optional<std::string> AndroidDeeplinkUtility::ProcessDeepLink(std::string_view redirectUrl,
                                                                   std::string_view query) {
    const auto link = FetchDeepLinkManually();
    if (!link) return std::nullopt;
    return ProcessDeepLink(*link, redirectUrl, query);
}

std::optional<std::string> AndroidDeeplinkUtility::ProcessDeepLink(std::string_view link,
                                                                   std::string_view redirectUrl,
                                                                   std::string_view query) {
    if (link.empty() || !IsLinkOfKind(link, redirectUrl)) return std::nullopt;
    // The name is matched as plain text, never as a pattern.
    const std::string needle = std::string(query) + "=";
    const auto at = link.find(needle);
    if (at == std::string_view::npos) return std::nullopt;
    const auto start = at + needle.size();
    const auto end = link.find('&', start);
    return std::string(link.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

void AndroidDeeplinkUtility::ClearDeeplink() { engine::PlatformBridge::Instance().ClearIntent(); }

}  // namespace trelvik
