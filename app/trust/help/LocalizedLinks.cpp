/*
 * Turns per-language link tables from remote configuration into one address for the stored
 * language, and hands addresses to the platform to open. The page getters share one path: an
 * absent configuration system yields no address, otherwise the table goes through the language
 * choice with its English fallback. Opening is a separate step with its own check of the address's
 * scheme.
 */
#include "app/trust/help/LocalizedLinks.h"

#include <string_view>

#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/records/remoteconfig/SupportData.h"
#include "app/trust/support/ContactUsHelper.h"
#include "engine/platform/PlatformBridge.h"

namespace trelvik {

namespace {

const std::string* Find(const LanguageMap<std::string>& map, const std::string& language) {
    auto it = map.find(language);
    return it != map.end() ? &it->second : nullptr;
}

std::optional<std::string> PickFrom(const RCDictionarySystemLanguageString* item) {
    if (!item) return std::nullopt;
    return LocalizedLinks::Pick(item->value);
}

TR_RemoteConfigSystem* Config() { return TR_RemoteConfigSystem::Instance(); }

}  // namespace

std::optional<std::string> LocalizedLinks::Pick(const LanguageMap<std::string>& links) {
    // An entry that exists but is empty still counts as found, so it is returned and English is
    // not tried.
    if (const auto* own = Find(links, ContactUsHelper::LanguageName())) return *own;
    if (const auto* english = Find(links, SupportData::kFallbackLanguage)) return *english;
    return std::nullopt;
}

std::string LocalizedLinks::PickText(const LanguageMap<std::string>& texts) {
    if (auto picked = Pick(texts)) return *picked;
    return texts.empty() ? std::string() : texts.begin()->second;
}

std::string LocalizedLinks::DecodeEntities(std::string address) {
    static constexpr std::string_view kEntity = "&amp;";
    std::string decoded;
    std::string_view rest = address;
    // One pass only: the search goes on behind each replaced entity, so "&amp;amp;" becomes
    // "&amp;" and not "&".
    for (auto at = rest.find(kEntity); at != std::string_view::npos; at = rest.find(kEntity)) {
        decoded.append(rest.substr(0, at)).push_back('&');
        rest.remove_prefix(at + kEntity.size());
    }
    decoded.append(rest);
    return decoded;
}

bool LocalizedLinks::IsSafe(const std::string& address) {
    return address.rfind("https://", 0) == 0 || address.rfind("mailto:", 0) == 0;
}

bool LocalizedLinks::OpenSafe(const std::string& address) {
    if (!IsSafe(address)) {
        TrelvikLogger::Log([] { return std::string("A link that is neither https nor mailto is not opened"); },
                           LogSeverity::Warning);
        return false;
    }
    engine::PlatformBridge::Instance().OpenUrl(address);
    return true;
}

std::optional<std::string> LocalizedLinks::FaqAddress() {
    auto* config = Config();
    return PickFrom(config ? &config->faq_localized_links : nullptr);
}

std::optional<std::string> LocalizedLinks::PrivacyPolicyAddress() {
    auto* config = Config();
    return PickFrom(config ? &config->privacy_policy_localized_links : nullptr);
}

std::optional<std::string> LocalizedLinks::TermsAddress() {
    auto* config = Config();
    return PickFrom(config ? &config->terms_and_conditions_localized_links : nullptr);
}

std::string LocalizedLinks::TermsAddressOrWebsite() {
    if (auto address = TermsAddress()) return *address;
    // A copy, because its trailing slashes are cut to avoid a doubled one: "host//" gives
    // "host/terms-and-conditions/".
    std::string host = ContactUsHelper::websiteHost;
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + "/terms-and-conditions/";
}

}  // namespace trelvik
