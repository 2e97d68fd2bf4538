#pragma once

// The backend environments this build is configured with. Remote
// configuration chooses between them ("trelvik_environment_data"); an
// attribution deep link may move the app to another environment only when
// both of its endpoints are on one of the origins listed here: an exact
// https scheme, host and port, never a prefix or a part of a host.

#include <string>
#include <vector>

namespace trelvik {

struct EnvironmentSettings {
    // The live backend.
    static constexpr const char* kProductionApiEndpoint = "https://api.trelvik.example/v1/";
    static constexpr const char* kProductionCollectorEndpoint =
        "https://collector.trelvik.example/v1/collect";
    // The staging backend.
    static constexpr const char* kStagingApiEndpoint = "https://api.staging.trelvik.example/v1/";
    static constexpr const char* kStagingCollectorEndpoint =
        "https://collector.staging.trelvik.example/v1/collect";

    // The origins a deep-linked environment may use: the production and
    // staging hosts above.
    static std::vector<std::string> DefaultDeepLinkOrigins() {
        return {"https://api.trelvik.example", "https://collector.trelvik.example",
                "https://api.staging.trelvik.example", "https://collector.staging.trelvik.example"};
    }
};

}  // namespace trelvik
