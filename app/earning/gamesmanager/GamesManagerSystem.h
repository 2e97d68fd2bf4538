#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/data/StringDataCacheVariable.h"
#include "app/core/lifecycle/Singleton.h"
#include "app/earning/gamesmanager/GamesManagerLoggerController.h"
#include "app/earning/gamesmanager/QADevices.h"
#include "app/earning/gamesmanager/QADevicesVariable.h"
#include "engine/net/HttpClient.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// The games-manager backend's client: the state and logs of the maker's
// games. It decides whether this phone is a test device (the build-time list,
// then the fetched sheet) and, on one, keeps the session's log in the data
// folder and sends the previous session's log at the start.
class GamesManagerSystem : public Singleton<GamesManagerSystem> {
public:
    // The production games-manager host.
    static constexpr const char* kDefaultHost = "https://gamesmanager.trelvik.example/";
    static constexpr const char* BundleId = "com.trelvik.app";
    static constexpr const char* kLoggerPath = "gamesmanager/v1/logger/log";

    // ---- designer data
    // The build-time list of test devices; none: no device is one.
    std::shared_ptr<QADevicesVariable> _qaDevicesVariable;
    // The build's commit hash; none: empty.
    std::shared_ptr<StringDataCacheVariable> _commitHashVariable;
    // Where the games-manager backend answers ("https://host/"), a setting.
    std::string _host = kDefaultHost;
    // A development build counts as a test device.
    bool _developmentBuild = false;

    // Starts the decision and, on a test device, the log file and its upload;
    // returns at once. Once per system.
    void Initialize();
    bool IsInitializeCalled() const { return _initializeCalled; }
    bool IsInitialized() const { return _isInitialized; }
    const std::string& SessionId() const { return _sessionId; }
    const std::string& IDFA() const { return _idfa; }

    // A development build, a phone on the build-time list (its advertising id,
    // letter case aside), or one the fetched sheet lists. An empty or all-zero
    // id (tracking limited) matches no row.
    bool IsQADevice() const;
    // The live system's IsQADevice; false without one.
    static bool OnTestDevice();
    static bool IsListed(const std::vector<QADevice>& devices, std::string_view advertisingId);

    // Sends the previous session's file (when it has more than the header's
    // five fields) and starts the file again with this session's header.
    void ReadAndResetLoggerFile();
    std::filesystem::path LogFilePath() const;
    GamesManagerLoggerController* LoggerController() const { return _loggerController.get(); }

    // The host with exactly one "/" at its end.
    std::string HostBase() const;

    // A plain GET to the games-manager host (no app headers, no envelope);
    // `done` gets the answer on the main thread, and never after the system
    // is gone. Without a transport it is answered at once as a failure.
    void SendGet(const std::string& url, engine::HttpClient::Completion done);
    // Any request to the games-manager host, answered as SendGet.
    void Send(engine::HttpRequest request, engine::HttpClient::Completion done);
    // The transport; by default a libcurl client of its own.
    void SetHttpClient(std::shared_ptr<engine::HttpClient> client);

    static constexpr double kRequestTimeoutSeconds = 10.0;

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    engine::Routine InitializeAsync();
    void OnIsQADevice();
    void Upload(const std::vector<std::string>& parts);
    std::string CommitHash() const;

    bool _initializeCalled = false;
    bool _isInitialized = false;
    bool _isQADevice = false;
    bool _qaFetchEnded = false;
    std::string _sessionId;
    std::string _idfa;
    std::unique_ptr<GamesManagerLoggerController> _loggerController;
    QADevices _qaDevices;
    std::shared_ptr<engine::HttpClient> _client;
    std::shared_ptr<int> _liveness = std::make_shared<int>(0);
};

}  // namespace trelvik
