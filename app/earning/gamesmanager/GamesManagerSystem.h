#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/lifecycle/Singleton.h"
#include "app/earning/gamesmanager/QADevicesVariable.h"
#include "engine/net/HttpClient.h"

namespace trelvik {

// The games-manager backend's client: the state and logs of the maker's games.
class GamesManagerSystem : public Singleton<GamesManagerSystem> {
public:
    // The production games-manager host.
    static constexpr const char* kDefaultHost = "https://gamesmanager.trelvik.example/";

    // ---- designer data
    // The build-time list of test devices; none: no device is one.
    std::shared_ptr<QADevicesVariable> _qaDevicesVariable;
    // Where the games-manager backend answers ("https://host/"), a setting.
    std::string _host = kDefaultHost;

    // Stand-in: only notes that it was called (nothing is asked of the
    // games-manager backend yet).
    void Initialize() { _initializeCalled = true; }
    bool IsInitializeCalled() const { return _initializeCalled; }

    // This phone is on the build-time list of test devices: a row's IDFA is
    // the device's advertising id (letter case aside). An empty or all-zero
    // id (tracking limited) matches no row.
    bool IsQADevice() const;
    // The live system's IsQADevice; false without one.
    static bool OnTestDevice();
    static bool IsListed(const std::vector<QADevice>& devices, std::string_view advertisingId);

    // The host with exactly one "/" at its end.
    std::string HostBase() const;

    // A plain GET to the games-manager host (no app headers, no envelope);
    // `done` gets the answer on the main thread. Without a world to run it,
    // it is answered at once as a transport failure.
    void SendGet(const std::string& url, engine::HttpClient::Completion done);
    // The transport; by default a libcurl client of its own.
    void SetHttpClient(std::shared_ptr<engine::HttpClient> client);

    static constexpr double kRequestTimeoutSeconds = 10.0;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _initializeCalled = false;
    std::shared_ptr<engine::HttpClient> _client;
};

}  // namespace trelvik
