#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/backend/PingSettings.h"

#include "app/trust/ConsentManagementSystem.h"

namespace engine {
class HttpClient;
}

namespace trelvik {

// Designer data that the scene builders place on the app's objects.
struct AppSceneSettings {
    // Build-time remote-configuration values (key to value text) on top of the
    // defaults asset; the fetched configuration replaces them.
    std::map<std::string, std::string> remoteConfigDefaults;
    // The backend client's transport; none: a libcurl client of its own.
    std::shared_ptr<engine::HttpClient> httpClient;
    // The image downloads' transport; none: a libcurl client of its own.
    std::shared_ptr<engine::HttpClient> textureHttpClient;
    // Where the backend client sends the ping and the key it carries.
    PingSettings ping;
    // The games-manager host ("https://host/"); empty: the production one.
    std::string gamesManagerHost;
    // A development build: the games-manager feature and the developer tools
    // treat the phone as a test device. Off in a release build.
    bool developmentBuild = false;
    // Where support tickets go: the prefix, the brand, the domain and the
    // requests path; empty prefix / none: the production ones.
    std::string supportAddressPrefix;
    std::optional<std::string> supportDomain;
    // The tickets' transport; none: a libcurl client of its own.
    std::shared_ptr<engine::HttpClient> supportHttpClient;
};

}  // namespace trelvik
