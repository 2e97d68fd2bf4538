/*
 * Keeps result handlers under integer ids and starts a check in the face-verification kit, giving
 * it one callback object per check. That object carries the shared handler table, the payload
 * stamp and the check's address, so it needs nothing from the provider afterwards. Results are
 * passed to copies of the handlers taken under the table's mutex, and the same object seals the
 * component's request and opens its answer.
 */
#include "app/cashout/FaceTecAndroidProvider.h"

#include <utility>
#include <vector>

#include "app/backend/Server.h"
#include "app/core/lifecycle/Dispatcher.h"
#include "app/core/logging/ChannelLoggers.h"
#include "kits/KitRegistry.h"

namespace trelvik {

namespace {

// Only the address and the size reach the log, on the main thread.
void LogBytes(std::string what, const std::string& url, std::size_t bytes) {
    // The whole line is built here and moved into the lambda, because url is only a reference and
    // may be gone when the main thread runs it.
    Dispatcher::RunOnMain([line = "FaceTec " + std::move(what) + " " + url + ": " + std::to_string(bytes) + " bytes"] {
        SystemsLogger::Log([line] { return line; }, LogSeverity::Info);
    });
}

}  // namespace

FaceTecAndroidProvider::FaceTecAndroidProvider() = default;

int FaceTecAndroidProvider::AddVerificationSuccess(SuccessHandler handler) {
    std::lock_guard lock(_handlers->mutex);
    // Both maps draw from one counter, so an id belongs to one handler only: if a success handler
    // gets 1, a failure handler added next gets 2, and RemoveVerificationSuccess(2) erases
    // nothing.
    const int id = _handlers->nextId++;
    _handlers->success.emplace(id, std::move(handler));
    return id;
}

void FaceTecAndroidProvider::RemoveVerificationSuccess(int id) {
    std::lock_guard lock(_handlers->mutex);
    _handlers->success.erase(id);
}

int FaceTecAndroidProvider::AddVerificationFailed(FailureHandler handler) {
    std::lock_guard lock(_handlers->mutex);
    const int id = _handlers->nextId++;
    _handlers->failed.emplace(id, std::move(handler));
    return id;
}

void FaceTecAndroidProvider::RemoveVerificationFailed(int id) {
    std::lock_guard lock(_handlers->mutex);
    _handlers->failed.erase(id);
}

void FaceTecAndroidProvider::StartLivenessCheck(const std::string& uniqueId, const std::string& sessionToken,
                                                const std::string& checkUrl, const std::string& localization,
                                                const std::string& productionKey, const std::string& encryptionKey) {
    auto callback = std::make_shared<FaceTecCallback>(_handlers, Server::CurrentStamp(), checkUrl);
    kits::Registry::FaceTec()->StartLivenessCheck(
        kits::FaceTecStart{kActivity, uniqueId, sessionToken, checkUrl, localization, productionKey, encryptionKey},
        std::move(callback));
}

FaceTecAndroidProvider::FaceTecCallback::FaceTecCallback(std::shared_ptr<Handlers> handlers, PayloadStamp stamp,
                                                         std::string url)
    : _handlers(std::move(handlers)), _stamp(std::move(stamp)), _url(std::move(url)) {}

void FaceTecAndroidProvider::FaceTecCallback::OnSuccess(const std::string& sessionId, int userAccounts,
                                                        int maxAccounts) {
    // Handlers are called on copies after the lock is released: the mutex is not recursive, so a
    // handler that added or removed one under the lock would block itself. A handler removed after
    // the copy still gets this result.
    std::vector<SuccessHandler> handlers;
    {
        std::lock_guard lock(_handlers->mutex);
        for (const auto& [id, handler] : _handlers->success) handlers.push_back(handler);
    }
    for (const auto& handler : handlers)
        if (handler) handler(sessionId, userAccounts, maxAccounts);
}

void FaceTecAndroidProvider::FaceTecCallback::OnFailed(const std::string& sessionId, const std::string& status,
                                                       const std::string& message) {
    std::vector<FailureHandler> handlers;
    {
        std::lock_guard lock(_handlers->mutex);
        for (const auto& [id, handler] : _handlers->failed) handlers.push_back(handler);
    }
    for (const auto& handler : handlers)
        if (handler) handler(sessionId, status, message);
}

std::string FaceTecAndroidProvider::FaceTecCallback::EncryptMessage(const std::string& json) {
    std::string body = ServerEncryption::SealQuietly(json, _stamp);
    // This counts the plain request before sealing, while DecryptMessage counts the sealed answer
    // before opening, so the two figures are not directly comparable.
    LogBytes("request", _url, json.size());
    return body;
}

std::string FaceTecAndroidProvider::FaceTecCallback::DecryptMessage(const std::string& body) {
    std::string plain = ServerEncryption::OpenQuietly(body);
    LogBytes("answer", _url, body.size());
    return plain;
}

}  // namespace trelvik
