#pragma once

#include <optional>
#include <string>

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

// Addresses by language, and the addresses the app may open from texts and
// remote configuration.
struct LocalizedLinks {
    // The entry of the stored current language, else the English one; none
    // without either.
    static std::optional<std::string> Pick(const LanguageMap<std::string>& links);
    // The same for a text: else the first text of the map; empty without any.
    static std::string PickText(const LanguageMap<std::string>& texts);
    // Every "&amp;" as "&".
    static std::string DecodeEntities(std::string address);
    // Only https and mailto addresses are opened; false (and nothing opened,
    // a warning logged) for any other.
    static bool OpenSafe(const std::string& address);
    static bool IsSafe(const std::string& address);

    // The remote-configured pages.
    static std::optional<std::string> FaqAddress();
    static std::optional<std::string> PrivacyPolicyAddress();
    static std::optional<std::string> TermsAddress();
    // The terms address, else the website's terms page.
    static std::string TermsAddressOrWebsite();
};

}  // namespace trelvik
