#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/records/backend/Response_Payout.h"

namespace trelvik {

// The links and codes a payout delivers, made safe to show and to open.
//
// A link comes from the backend (or the provider behind it), so it is opened
// only when it is an absolute http or https address with a host; anything
// else (another scheme, the app's own deep links, a broken text) is logged
// and left alone. Values placed into rich text lose the characters that
// would end or add markup.
struct RedemptionLinks {
    // The first credential of the payout's sponsored reward with this type
    // ("url" for the link, "text" for the security code); null when none.
    static const Response_Payout_Reward_Credential* FirstCredential(const Response_Payout& payout,
                                                                    std::string_view type);

    // The link with "https://" put in front when it names no scheme; empty
    // stays empty.
    static std::string Prefixed(std::string_view value);
    // An absolute http or https address with a host.
    static bool IsOpenable(std::string_view url);
    // Opens the link through the phone when it is openable; false (and a
    // warning) otherwise. The link itself never reaches the log.
    static bool Open(std::string_view url, std::string_view what);

    // Puts the code on the phone's clipboard; false (and an error, without
    // the code) when the phone refuses.
    static bool Copy(const std::string& code);

    // The text without '<', '>' and '"'.
    static std::string PlainText(std::string_view text);
    // A link target with '<', '>' and '"' percent-encoded.
    static std::string LinkTarget(std::string_view url);
    // <link="TARGET">TEXT</link>, both made safe; empty when the text is.
    static std::string LinkMarkup(std::string_view target, std::string_view text);

    // The first "url" credential's link as it is opened (prefixed); empty
    // without one.
    static std::string SponsoredLink(const Response_Payout& payout);
};

}  // namespace trelvik
