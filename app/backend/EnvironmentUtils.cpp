/*
 * Keeps the process's backend environment in one static state that two sources write: Init from
 * the configuration record and an accepted deep link. Both go through SetValues, which replaces
 * the three texts together and raises the change event when the key differs. Deep-link endpoints
 * are first parsed into host and port and compared with the allowed origins in that form, so
 * differences in spelling don't matter and a partial match doesn't count. The state has no lock.
 */
#include "app/backend/EnvironmentUtils.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "app/backend/EnvironmentSettings.h"
#include "app/backend/UserIdentificationSystem.h"
#include "app/core/attribution/TR_AppsFlyerSystem.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/records/remoteconfig/EnvironmentData.h"

namespace trelvik {

namespace {

struct State {
    std::string apiEndpoint;
    std::string collectorEndpoint;
    std::string environmentKey;
    bool isProduction = false;
    bool deepLinked = false;
    bool initialized = false;
    // Filled when a State is built, so Reset brings the default list back as well.
    std::vector<std::string> allowedOrigins = EnvironmentSettings::DefaultDeepLinkOrigins();
};

State& Current() {
    static State state;
    return state;
}

// The scheme, host and port of an https URL; the host in lower case, the
// port 443 when the URL gives none.
struct Origin {
    std::string host;
    // The default makes a URL without a port equal to the same one with ":443".
    int port = 443;
    bool operator==(const Origin&) const = default;
};

bool IsHostCharacter(char c) {
    // The cast is needed because isalnum is undefined for negative char values.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
}

// None for anything but an absolute https URL with a plain host name (or a
// bracketed IPv6 address) and an optional port: no user name or password, no
// blanks, control characters or backslashes anywhere. With `originOnly` the
// URL may carry nothing after the authority but a single "/".
std::optional<Origin> ParseHttpsOrigin(std::string_view url, bool originOnly) {
    // Checked over the whole URL, not just the host: some URL parsers read a backslash as a slash
    // or drop control characters, and would then see another host than this function does.
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F || c == '\\') return std::nullopt;
    }
    constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size()) return std::nullopt;
    for (std::size_t i = 0; i < kScheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return std::nullopt;
    std::string_view rest = url.substr(kScheme.size());
    // Without a path, query or fragment this is npos, and substr then takes all the rest as
    // authority.
    const auto authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view after =
        authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
    if (originOnly && !after.empty() && after != "/") return std::nullopt;
    // With an '@' the text before it would be a user name and the real host would follow it, so
    // such URLs are refused rather than split.
    if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;

    std::string_view host = authority;
    std::string_view port;
    // The colons inside the brackets belong to the address, so the port is looked for after the
    // closing one. The brackets stay part of the host.
    if (authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = authority.substr(0, close + 1);
        std::string_view tail = authority.substr(close + 1);
        if (!tail.empty()) {
            if (tail.front() != ':') return std::nullopt;
            port = tail.substr(1);
            if (port.empty()) return std::nullopt;
        }
        for (char c : host.substr(1, host.size() - 2))
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return std::nullopt;
    } else {
        // Splits at the first colon; a second one lands in the port, where the digit check refuses
        // it.
        const auto colon = authority.find(':');
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
            if (port.empty()) return std::nullopt;
        }
        if (host.empty() || host.front() == '.' || host.back() == '.' ||
            host.find("..") != std::string_view::npos)
            return std::nullopt;
        if (!std::all_of(host.begin(), host.end(), IsHostCharacter)) return std::nullopt;
    }

    Origin origin;
    origin.host.reserve(host.size());
    for (char c : host) origin.host += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!port.empty()) {
        // At most five digits keep stoi within range, so it can't throw here; 0 and 65536 pass
        // this test and fail the range check below. Leading zeros are accepted: "00443" is 443.
        if (port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        origin.port = std::stoi(std::string(port));
        if (origin.port < 1 || origin.port > 65535) return std::nullopt;
    }
    return origin;
}

void SetValues(std::string collector, std::string api, std::string key) {
    auto& state = Current();
    // Compared before the key is moved into the state. The event comes last, so its handlers read
    // the new values; new endpoints under the same key raise nothing.
    const bool keyChanged = state.environmentKey != key;
    state.collectorEndpoint = std::move(collector);
    state.apiEndpoint = std::move(api);
    state.environmentKey = std::move(key);
    state.isProduction = state.environmentKey == "production";
    if (keyChanged) EnvironmentUtils::OnEnvironmentChanged().Raise();
}

// The remote-configuration record, none when the configuration has none.
std::optional<EnvironmentData> ReadEnvironmentRecord() {
    auto* config = TR_RemoteConfigSystem::Instance();
    return config ? config->trelvik_environment_data.value : std::nullopt;
}

}  // namespace

const std::string& EnvironmentUtils::ApiEndpoint() {
    return Current().apiEndpoint;
}
const std::string& EnvironmentUtils::CollectorEndpoint() {
    return Current().collectorEndpoint;
}
const std::string& EnvironmentUtils::EnvironmentKey() {
    return Current().environmentKey;
}
bool EnvironmentUtils::IsProduction() {
    return Current().isProduction;
}
bool EnvironmentUtils::IsDeepLinked() {
    return Current().deepLinked;
}
bool EnvironmentUtils::IsInitialized() {
    return Current().initialized;
}

engine::Event<>& EnvironmentUtils::OnEnvironmentChanged() {
    static engine::Event<> event;
    return event;
}

void EnvironmentUtils::Init() {
    auto& state = Current();
    // Set before SetValues below, so handlers of the change event already find IsInitialized true.
    state.initialized = true;
    // Attribution links carry the selected environment and the user's id.
    TR_AppsFlyerSystem::LinkEnvironmentSource() = [] {
        // Runs when the source is called, not during Init, so a link carries the environment and
        // user id of that moment.
        auto* identity = UserIdentificationSystem::Instance();
        return TR_AppsFlyerSystem::LinkEnvironment{CollectorEndpoint(), ApiEndpoint(), EnvironmentKey(),
                                                   IsProduction(),
                                                   identity ? identity->TrelvikUserIdText() : std::string()};
    };
    const std::optional<EnvironmentData> record = ReadEnvironmentRecord();
    if (record) {
        // A deep link taken before Init keeps its values; the record is then not applied.
        if (state.deepLinked) return;
        SetValues(record->collector_endpoint, record->api_endpoint, record->environment_key);
        return;
    }
    TrelvikLogger::Exception(ExceptionInfo(std::runtime_error("TrelvikEnvironmentData is null")));
    // The flag goes down with the values, so a later Init that finds a record can apply it.
    state.deepLinked = false;
    SetValues({}, {}, {});
}

bool EnvironmentUtils::SetDeepLinkedEnvironmentVariables(const std::string& collectorEndpoint,
                                                         const std::string& apiEndpoint,
                                                         const std::string& environmentKey) {
    if (collectorEndpoint.empty() || apiEndpoint.empty() || environmentKey.empty()) return false;
    // Both endpoints must pass before anything is written, so a refused link leaves the current
    // environment untouched.
    if (!IsAllowedDeepLinkEndpoint(collectorEndpoint) || !IsAllowedDeepLinkEndpoint(apiEndpoint)) {
        TrelvikLogger::Log(
            [] { return std::string("A deep-linked environment on a host that is not allowed was ignored"); },
            LogSeverity::Warning);
        return false;
    }
    // Set before SetValues, so handlers of the event it raises see the environment as deep-linked.
    Current().deepLinked = true;
    SetValues(collectorEndpoint, apiEndpoint, environmentKey);
    return true;
}

void EnvironmentUtils::SetAllowedDeepLinkOrigins(std::vector<std::string> origins) {
    // When no entry survives, the list is empty and every later deep link is refused. An
    // environment already taken isn't checked again.
    std::erase_if(origins, [](const std::string& origin) { return !ParseHttpsOrigin(origin, true); });
    Current().allowedOrigins = std::move(origins);
}

std::vector<std::string> EnvironmentUtils::AllowedDeepLinkOrigins() {
    return Current().allowedOrigins;
}

bool EnvironmentUtils::IsAllowedDeepLinkEndpoint(std::string_view url) {
    const auto origin = ParseHttpsOrigin(url, false);
    if (!origin) return false;
    // Whole origins are compared: a host in capitals with ":443" matches its lower-case entry
    // without a port, while a subdomain of an allowed host doesn't match.
    for (const auto& allowed : Current().allowedOrigins)
        if (ParseHttpsOrigin(allowed, true) == origin) return true;
    return false;
}

void EnvironmentUtils::Reset() {
    // Raises no event, and leaves the event's subscribers and the link source in place.
    Current() = State{};
}

}  // namespace trelvik
