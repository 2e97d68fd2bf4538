#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trelvik {

// Reads the link of the app's own scheme that the app was launched or last
// resumed with, extracts one query value when the link is of an expected
// kind, and consumes the link so that it acts once. The platform's current
// intent is the only state: a link stays readable until ClearDeeplink or
// until another link opens the app.
//
// A link's kind is its start, the scheme and host: "trelvik://offerwall?..."
// is an offer-wall link whatever its query holds, and a PayPal redirect
// carried inside another link's query is not a PayPal redirect.
class AndroidDeeplinkUtility {
public:
    // The kinds of link, with the query value each reader takes.
    static constexpr const char* kOfferwall = "trelvik://offerwall";      // "provider_id"
    static constexpr const char* kTasks = "trelvik://tasks";              // "provider_id"
    static constexpr const char* kMoneySafe = "trelvik://money_safe";     // "provider_id"
    static constexpr const char* kInstall = "trelvik://install";          // "bundle_id"
    static constexpr const char* kPaypalRedirect = "trelvik://paypalredirect";  // "code", not consumed

    // The data URI of the current intent as text; none when the intent has no data.
    static std::optional<std::string> FetchDeepLinkManually();

    // The value of `query` in the current link when the link is of the kind
    // `redirectUrl` names: the text after the first "<query>=" up to the
    // next "&" or the end, possibly empty, not URL-decoded. None when there
    // is no link, the link is of another kind, or the name does not occur.
    static std::optional<std::string> ProcessDeepLink(std::string_view redirectUrl, std::string_view query);
    // The same on a given link.
    static std::optional<std::string> ProcessDeepLink(std::string_view link, std::string_view redirectUrl,
                                                      std::string_view query);

    // Whether the link is of the kind the prefix names: it starts with the
    // prefix, and the host ends there (at the end, "/", "?" or "#").
    static bool IsLinkOfKind(std::string_view link, std::string_view redirectUrl);

    // Replaces the current intent with a new, empty one: the link is consumed.
    static void ClearDeeplink();
};

}  // namespace trelvik
