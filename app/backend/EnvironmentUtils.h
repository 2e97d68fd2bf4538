#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"

namespace trelvik {

// Which backend the app talks to, for the whole process: the API endpoint
// (the base of every backend path), the collector endpoint (where the
// collector records go), the environment key (its name; "production" for the
// live backend) and whether it is production.
//
// Start-up takes the values from the remote-configuration record
// "trelvik_environment_data". An attribution deep link may set them instead;
// it then wins over the record for the rest of the process, but only when
// both endpoints are on an allowed origin (EnvironmentSettings). Main thread.
class EnvironmentUtils {
public:
    static const std::string& ApiEndpoint();
    static const std::string& CollectorEndpoint();
    static const std::string& EnvironmentKey();
    static bool IsProduction();
    // The values came from a deep link.
    static bool IsDeepLinked();

    // Called by the start-up once the remote configuration and layouts are
    // ready. With the record: deep-linked values are kept, otherwise the
    // record's are taken. Without it: everything is emptied (deep-linked
    // values included) and "TrelvikEnvironmentData is null" is reported.
    static void Init();
    // Init has run.
    static bool IsInitialized();

    // The environment of an attribution deep link ("deep_link_sub1", "_sub2"
    // and "_sub3"). Taken only when all three are non-empty and both
    // endpoints are https URLs on an allowed origin; otherwise ignored.
    // Returns whether it was taken.
    static bool SetDeepLinkedEnvironmentVariables(const std::string& collectorEndpoint,
                                                  const std::string& apiEndpoint,
                                                  const std::string& environmentKey);

    // The origins ("https://host" or "https://host:port") a deep-linked
    // environment may use; by default EnvironmentSettings'. Entries that are
    // not https origins are dropped.
    static void SetAllowedDeepLinkOrigins(std::vector<std::string> origins);
    static std::vector<std::string> AllowedDeepLinkOrigins();
    // The URL is https, carries no user name or password and its scheme,
    // host and port equal those of one of the allowed origins.
    static bool IsAllowedDeepLinkEndpoint(std::string_view url);

    // Raised when the environment key changes (a deep link, or Init after
    // one): the user id and the settings sent to the backend are per
    // environment.
    static engine::Event<>& OnEnvironmentChanged();

    // Back to the empty state of a new process (tests).
    static void Reset();
};

}  // namespace trelvik
