/*
 * Decides once whether the device is a test device and ties the session's log to the result. The
 * log controller is made before the decision, so records wait in memory while the build's list and
 * then the fetched sheet are consulted. A yes uploads the previous file, starts a new one and lets
 * saving begin; a no discards the controller with all it holds. The frame update pumps the log,
 * and quitting and destruction pump it once more. Requests pass through Send, which drops answers
 * that come after the system was destroyed.
 */
#include "app/earning/gamesmanager/GamesManagerSystem.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "app/backend/ServerEncryption.h"
#include "app/backend/UserIdentificationSystem.h"
#include "app/core/ApplicationInfo.h"
#include "app/core/files/LocalFiles.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/utils/IDFAUtility.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/scene/World.h"

namespace trelvik {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which bytes from 0x80 up would be as signed char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// No id at all: empty, or only zeros and dashes.
bool IsBlankId(std::string_view id) { return id.find_first_not_of("0-") == std::string_view::npos; }

// The text split at "|", empty parts kept (a header-only file gives six).
std::vector<std::string> SplitAtBars(std::string_view text) {
    // A text with n bars gives n + 1 parts. An empty text gives one empty part, so an empty log
    // file falls short of the six that Upload needs.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find('|', start);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// The lambda owns the text, so it does not matter when the logger asks for it.
void Log(std::string text, LogSeverity severity = LogSeverity::Debug) {
    GamesManagerLogger::Log([text = std::move(text)] { return text; }, severity);
}

}  // namespace

bool GamesManagerSystem::IsListed(const std::vector<QADevice>& devices, std::string_view advertisingId) {
    // This must come before the comparison: phones with limited tracking share the all-zero id,
    // and a blank row in the list would otherwise match every one of them.
    if (IsBlankId(advertisingId)) return false;
    const std::string wanted = Lower(advertisingId);
    return std::any_of(devices.begin(), devices.end(),
                       [&wanted](const QADevice& device) { return Lower(device.IDFA) == wanted; });
}

// The build's list is read on each call, so a listed phone is recognised even before Initialize. A
// phone that only the sheet lists counts from the moment the routine has set _isQADevice.
bool GamesManagerSystem::IsQADevice() const {
    if (_developmentBuild || _isQADevice) return true;
    if (!_qaDevicesVariable) return false;
    return IsListed(_qaDevicesVariable->Value(), IDFAUtility::GetIDFA());
}

void GamesManagerSystem::Initialize() {
    if (_initializeCalled) return;
    // Set before the routine starts, so a second call does nothing even while the first decision
    // is still pending.
    _initializeCalled = true;
    StartRoutine(InitializeAsync());
}

engine::Routine GamesManagerSystem::InitializeAsync() {
    // The session id and the advertising id must be set before OnIsQADevice runs, since both go
    // into the new file's header.
    _sessionId = ServerEncryption::NewGuid();
    auto* identification = UserIdentificationSystem::Instance();
    _idfa = identification ? identification->IDFAText() : std::string();
    _loggerController = std::make_unique<GamesManagerLoggerController>();

    if (_developmentBuild) {
        Log("Device labeled as QA since we are running in editor");
        _isQADevice = true;
        OnIsQADevice();
        co_return;
    }
    Log("GamesManagerSystem initialized with IDFA: " + _idfa);
    const std::vector<QADevice> buildList = _qaDevicesVariable ? _qaDevicesVariable->Value() : std::vector<QADevice>{};
    Log("QAdevicesVariable has " + std::to_string(buildList.size()) + " devices");
    if (IsListed(buildList, _idfa)) {
        Log("Found device within build QA Devices, skipping request");
        _isQADevice = true;
        OnIsQADevice();
        co_return;
    }

    // IsInitialized answers true from here on, while the sheet is still to come; IsQADevice may
    // yet turn from false to true.
    _isInitialized = true;
    // The sheet's address is a remote-configuration value.
    co_await engine::WaitUntil([] {
        auto* config = TR_RemoteConfigSystem::Instance();
        return !config || config->IsInitialized();
    });
    // Asked for again, as the system seen before the wait may be gone by now. Without one the
    // address is empty.
    auto* config = TR_RemoteConfigSystem::Instance();
    const std::string url = config ? config->qa_devices_url.value : std::string();
    // Cleared before the fetch starts: if the callback ran during Initialize, clearing the flag
    // afterwards would lose it and the wait below would not end.
    _qaFetchEnded = false;
    _qaDevices.Initialize(*this, url, _idfa, [this] { _qaFetchEnded = true; });
    engine::WaitUntil fetchEnded([this] { return _qaFetchEnded; });
    co_await fetchEnded;
    // A fetch that ended without completing counts as a no.
    if (_qaDevices.IsCompleted() && _qaDevices.IsQADevice()) {
        _isQADevice = true;
        OnIsQADevice();
        co_return;
    }
    // Not a test device: nothing of this session reaches the disk.
    _loggerController.reset();
}

// The order matters: the file is read and started again with its header before the appender opens
// it, so that the waiting records follow the header.
void GamesManagerSystem::OnIsQADevice() {
    ReadAndResetLoggerFile();
    if (_loggerController) _loggerController->StartSaving(LogFilePath());
    _isInitialized = true;
}

// Must name the same file that ReadAndResetLoggerFile reaches through LocalFiles by the bare name;
// one writes the header, the other the records.
std::filesystem::path GamesManagerSystem::LogFilePath() const {
    return GetWorld().DataDir() / GamesManagerLoggerController::FileName;
}

std::string GamesManagerSystem::CommitHash() const {
    return _commitHashVariable ? _commitHashVariable->Value() : std::string();
}

void GamesManagerSystem::ReadAndResetLoggerFile() {
    const std::string name = GamesManagerLoggerController::FileName;
    std::vector<std::uint8_t> bytes;
    if (LocalFiles::FileExists(name) && LocalFiles::TryLoad(name, bytes)) {
        const auto parts = SplitAtBars(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        // Five bars make six parts, so indexes 0 to 5 all exist in Upload. Base64 text holds no
        // bar, which keeps all the records together in the last part.
        if (parts.size() > 5) Upload(parts);
    }
    // The parts are copies and Upload builds its request body before returning, so the file can be
    // overwritten without waiting for the answer.
    const std::string header =
        GamesManagerLoggerController::Header(BundleId, ApplicationInfo::Version(), _sessionId, _idfa, CommitHash());
    if (!LocalFiles::TrySave(name, std::vector<std::uint8_t>(header.begin(), header.end())))
        Log("The games-manager log file could not be started", LogSeverity::Error);
}

// Needs at least six parts, in the order in which GamesManagerLoggerController::Header writes its
// fields; a change there has to be made here too.
void GamesManagerSystem::Upload(const std::vector<std::string>& parts) {
    const nlohmann::json logsData = {{"bundle_id", parts[0]},  {"version", parts[1]},     {"session_id", parts[2]},
                                     {"idfa", parts[3]},       {"commit_hash", parts[4]}, {"logs", parts[5]}};
    engine::HttpRequest request(engine::HttpMethod::Post, HostBase() + kLoggerPath);
    request.AddHeader("Content-Type", "application/json");
    request.SetBody(logsData.dump());
    request.SetTimeout(kRequestTimeoutSeconds);
    Send(std::move(request), [](const engine::HttpResponse& response) {
        if (response.IsSuccess())
            Log("Log request successful.");
        else
            Log(std::string("Log request failed with status code: ") + engine::HttpResultName(response.error),
                LogSeverity::Error);
    });
}

void GamesManagerSystem::Awake() {
    Singleton<GamesManagerSystem>::Awake();
    // A duplicate instance stops here and neither makes nor attaches a client.
    if (!IsPrimaryInstance()) return;
    // A client handed in earlier through SetHttpClient is kept, and is attached only if it is not
    // already attached to this world.
    if (!_client) _client = std::make_shared<engine::CurlHttpClient>();
    if (_client->AttachedWorld() != &GetWorld()) _client->Attach(GetWorld());
}

void GamesManagerSystem::Update() {
    // There is no controller before Initialize or after a no. While the decision is pending the
    // controller is still caching, and Pump returns at once.
    if (_loggerController) _loggerController->Pump(GetWorld().Time());
}

void GamesManagerSystem::OnApplicationQuit() {
    // The last records of the session reach the file before the app ends.
    if (_loggerController) _loggerController->Pump(GetWorld().Time());
}

// The log is pumped while its controller still exists. _liveness goes before the transport is
// detached, so a completion raised by the detaching already finds it expired. A client attached to
// another world is left alone.
void GamesManagerSystem::OnDestroy() {
    if (_loggerController) {
        _loggerController->Pump(GetWorld().Time());
        _loggerController.reset();
    }
    _liveness.reset();
    if (_client && _client->AttachedWorld() == &GetWorld()) _client->Detach();
    Singleton<GamesManagerSystem>::OnDestroy();
}

void GamesManagerSystem::SetHttpClient(std::shared_ptr<engine::HttpClient> client) {
    // The old client is detached only when another one takes its place; setting the same client
    // again leaves it attached. A null client leaves the system without a transport, and Send then
    // fails at once.
    if (_client && _client != client && _client->AttachedWorld() == &GetWorld()) _client->Detach();
    _client = std::move(client);
    if (_client && _client->AttachedWorld() != &GetWorld()) _client->Attach(GetWorld());
}

// Without a client `done` runs before this returns, so callers must not count on a later answer.
void GamesManagerSystem::Send(engine::HttpRequest request, engine::HttpClient::Completion done) {
    if (!_client) {
        engine::HttpResponse failed;
        failed.error = engine::HttpError::Transport;
        failed.errorText = "no transport";
        done(failed);
        return;
    }
    // The callback holds only a weak pointer to _liveness, so a pending request does not keep it
    // alive; once OnDestroy has reset it, a late answer is dropped without calling `done`.
    _client->Send(std::move(request),
                  [alive = std::weak_ptr<int>(_liveness), done = std::move(done)](const engine::HttpResponse& response) {
                      if (!alive.expired()) done(response);
                  });
}

// Takes the whole address, host included; nothing is put in front of it.
void GamesManagerSystem::SendGet(const std::string& url, engine::HttpClient::Completion done) {
    engine::HttpRequest request(engine::HttpMethod::Get, url);
    request.SetTimeout(kRequestTimeoutSeconds);
    Send(std::move(request), std::move(done));
}

bool GamesManagerSystem::OnTestDevice() {
    auto* system = Instance();
    return system && system->IsQADevice();
}

std::string GamesManagerSystem::HostBase() const {
    std::string base = _host;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/";
}

}  // namespace trelvik
