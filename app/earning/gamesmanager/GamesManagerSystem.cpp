#include "app/earning/gamesmanager/GamesManagerSystem.h"

#include <algorithm>
#include <cctype>

#include "app/core/utils/IDFAUtility.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/scene/World.h"

namespace trelvik {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// No id at all: empty, or only zeros and dashes.
bool IsBlankId(std::string_view id) {
    return id.find_first_not_of("0-") == std::string_view::npos;
}

}  // namespace

bool GamesManagerSystem::IsListed(const std::vector<QADevice>& devices, std::string_view advertisingId) {
    if (IsBlankId(advertisingId)) return false;
    const std::string wanted = Lower(advertisingId);
    return std::any_of(devices.begin(), devices.end(),
                       [&wanted](const QADevice& device) { return Lower(device.IDFA) == wanted; });
}

bool GamesManagerSystem::IsQADevice() const {
    if (!_qaDevicesVariable) return false;
    return IsListed(_qaDevicesVariable->Value(), IDFAUtility::GetIDFA());
}

void GamesManagerSystem::Awake() {
    Singleton<GamesManagerSystem>::Awake();
    if (!IsPrimaryInstance()) return;
    if (!_client) _client = std::make_shared<engine::CurlHttpClient>();
    if (_client->AttachedWorld() != &GetWorld()) _client->Attach(GetWorld());
}

void GamesManagerSystem::OnDestroy() {
    if (_client && _client->AttachedWorld() == &GetWorld()) _client->Detach();
    Singleton<GamesManagerSystem>::OnDestroy();
}

void GamesManagerSystem::SetHttpClient(std::shared_ptr<engine::HttpClient> client) {
    if (_client && _client != client && _client->AttachedWorld() == &GetWorld()) _client->Detach();
    _client = std::move(client);
    if (_client && _client->AttachedWorld() != &GetWorld()) _client->Attach(GetWorld());
}

void GamesManagerSystem::SendGet(const std::string& url, engine::HttpClient::Completion done) {
    if (!_client) {
        engine::HttpResponse failed;
        failed.error = engine::HttpError::Transport;
        failed.errorText = "no transport";
        done(failed);
        return;
    }
    engine::HttpRequest request(engine::HttpMethod::Get, url);
    request.SetTimeout(kRequestTimeoutSeconds);
    _client->Send(std::move(request), std::move(done));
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
