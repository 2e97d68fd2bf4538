#pragma once

// The development backend: a loopback HTTP server that speaks the backend's
// endpoints and request envelope, for development and tests.
//
//   devbackend::DevBackendOptions options;
//   options.privateKey = key;               // or options.dataDir = "./trelvik-devbackend-data"
//   devbackend::DevBackend backend(options);
//   backend.Start();                        // 127.0.0.1, an ephemeral port unless one is given
//   backend.HandPublicKeyToClient();        // the app in this process seals for this backend
//   ... point the app at backend.ApiEndpoint() and backend.CollectorEndpoint() ...
//   backend.SetScenario(devbackend::Scenario::Banned);
//   backend.CreditCoins(userId, 500);
//
// It is a separate peer: it serves on threads of its own, bound to 127.0.0.1
// only. Start and Stop belong to the thread that owns it; every other method
// is safe to call from any thread while it serves.
//
// Paths: the API under "/v1" ("/v1/user/check_status", ...), the collector at
// "/collector", the ping at "/ping". Every API and collector request must carry
// "TR-Platform" "android", "TR-Bundle-ID" and "TR-Bundle-Version" (else 400
// {"error":"missing_headers"}); enveloped bodies that do not open, or carry no
// GUID "request_id", get 400 {"error":"invalid_input"}; so does a
// state-changing request without a "request_timestamp", and one stamped more
// than 10 minutes off the backend's clock gets 400 {"error":"request_expired"}
// (reads, the status request among them, are only warned about). Answers are
// sealed under the request's session key; error answers, the PayPal and the
// app-rating answers are plain. A state-changing request sent again with the
// same "request_id" inside that window is answered as the first time and
// changes nothing (DevReplayGuard; the ids are kept in the state file with
// keepState).
//
// Control routes for tests, plain JSON, loopback only:
//   POST /__dev/credit        {"user", "coins"}                 -> {"balance"}
//   POST /__dev/payout_settle {"id", "status", "error"}         -> {"payout"}
//   POST /__dev/fail_next     {"path", "count", "status", "answer", "plain", "drop", "delay"}
//   POST /__dev/scenario      {"name", "user"}  (no "user": everyone; "name" null: the user's own is cleared)
//   POST /__dev/new_period    {"user"}                          -> {"active_period"}
//   POST /__dev/clock         {"advance": seconds}              -> {"now"}
//   POST /__dev/image         {"path", "type", "touch"}         -> {"path", "type", "last_modified"}
//   GET  /__dev/state         the users, the scenario and the image requests
//   POST /__dev/milestone     {"user", "milestone", "count"}     -> {"balance", "task_group"}
//   POST /__dev/task_group    {"user", "task_group"}  (no "task_group": the catalogue's under a new id)
//                                                               -> {"task_group"}
//   POST /__dev/game_ranks    {"user", "ranks": [{"bundle_id", "rank", "state", "app_type"}]}
//                             (the user's ranks from then on; "ranks" null: the computed ones again)
//   POST /__dev/suppression   {"user", "if_installed", "if_uninstalled"}  (both lists of bundle ids)
//   POST /__dev/money_safe    {"user", "money_safe"}  (null: the feature off for the user)
//                                                               -> {"money_safe"}
//   POST /__dev/complete_offer {"user", "id", "provider_id", "offer_title", "task_name", "coins", "offer_icon_url"}
//                             (credits the coins, lists the offer in the next status answer) -> {"balance"}
//
// Images, plain (no app headers, no envelope): GET and HEAD "/cdn/<path>"
// (DevImages), with "Content-Type" and "Last-Modified"; 404 for an unknown
// path. "/__dev/fail_next" takes a "/cdn/..." path as it stands, and "html"
// answers with an HTML page.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/records/backend/GameRank.h"
#include "app/records/backend/Response_Payout.h"
#include "tools/devbackend/DevBackendError.h"
#include "tools/devbackend/DevBackendOptions.h"
#include "tools/devbackend/DevFailure.h"
#include "tools/devbackend/DevUser.h"
#include "tools/devbackend/Scenario.h"

namespace devbackend {

class DevBackend {
public:
    explicit DevBackend(DevBackendOptions options = {});
    // Stops the server.
    ~DevBackend();
    DevBackend(const DevBackend&) = delete;
    DevBackend& operator=(const DevBackend&) = delete;

    // Loads or makes the key pair and the state, binds 127.0.0.1 and serves on
    // a thread of its own. Throws DevBackendError (port taken, unusable data
    // folder or key, corrupt state file). Starting again after Stop listens on
    // the same port, with the same users.
    void Start();
    // Stops listening and ends the requests in progress (a held slow answer is
    // dropped). Does nothing when not running.
    void Stop();
    bool IsRunning() const;

    // The port it listens on (known from the first Start).
    int Port() const;
    std::string BaseUrl() const;            // "http://127.0.0.1:<port>"
    std::string ApiEndpoint() const;        // BaseUrl() + "/v1"
    std::string CollectorEndpoint() const;  // BaseUrl() + "/collector"
    std::string PingEndpoint() const;       // BaseUrl() + "/ping"
    std::string CdnBase() const;            // BaseUrl() + "/cdn/"
    std::string PingKey() const;

    // The public half of its key pair (SubjectPublicKeyInfo PEM; after Start).
    std::string PublicKeyPem() const;
    // <data folder>/backend_public_key.pem; empty without a data folder.
    std::filesystem::path PublicKeyFile() const;
    // Gives the public key to the app running in this process
    // (ServerEncryptionSettings::SetBackendPublicKeyPem).
    void HandPublicKeyToClient() const;

    // ---- control: what the /__dev/ routes do ----
    void SetScenario(Scenario scenario);
    Scenario GetScenario() const;
    // A scenario for one user, or none for the backend's own. False for an unknown user.
    bool SetUserScenario(const std::string& userId, std::optional<Scenario> scenario);
    // As POST /__dev/game_ranks and /__dev/suppression; false for an unknown user.
    bool SetGameRanks(const std::string& userId, std::optional<std::vector<trelvik::GameRank>> ranks);
    bool SetSuppression(const std::string& userId, std::vector<std::string> ifInstalled,
                        std::vector<std::string> ifUninstalled);
    // Adds coins (negative: takes them); the new balance, none for an unknown user.
    std::optional<std::int32_t> CreditCoins(const std::string& userId, std::int32_t coins);
    // As POST /__dev/complete_offer: the new balance, none for an unknown user.
    std::optional<std::int32_t> CompleteOffer(const std::string& userId, const trelvik::CompletedOfferData& offer);
    std::optional<trelvik::Response_Payout> SettlePayout(std::int32_t payoutId, const std::string& status = "success",
                                                         const std::string& error = "");
    // The next `count` requests to the path ("/v1/user/balance"; "/user/balance"
    // is taken as an API path) fail as described.
    void FailNext(const std::string& path, DevFailure failure, int count = 1);
    std::optional<std::int32_t> StartNewPeriod(const std::string& userId);
    // Counts a milestone `count` times as the maker's game reports it (tasks
    // and money-safe missions move, the milestone earns nothing itself);
    // false for an unknown user.
    bool CountMilestone(const std::string& userId, const std::string& milestone, int count = 1);
    // Replaces the user's task group within the period; none: the catalogue's
    // group under a new id. The user's group now, none for an unknown user.
    std::optional<trelvik::TaskGroup> ReplaceTaskGroup(const std::string& userId,
                                                       std::optional<trelvik::TaskGroup> group = std::nullopt);
    // Sets the user's money safe as given (none: off for the user); false for
    // an unknown user.
    bool SetMoneySafe(const std::string& userId, std::optional<trelvik::MoneySafeData> safe);
    // Adds the image at the path under "/cdn/", or gives it new bytes and a
    // new "Last-Modified" (`touch`); false with the reason when refused.
    bool PutImage(const std::string& path, const std::string& type, bool touch, std::string& error);

    // The backend's clock: the options' clock (or the system clock) plus the
    // time advanced here.
    std::chrono::system_clock::time_point Now() const;
    void AdvanceClock(std::chrono::seconds seconds);

    // ---- inspection ----
    std::optional<DevUser> User(const std::string& userId) const;
    std::vector<std::string> UserIds() const;
    nlohmann::json Snapshot() const;
    // The GET and HEAD requests of an image path ("games/tile_quest/hyper.png").
    std::pair<int, int> ImageRequests(const std::string& path) const;

    // "/user/balance" -> "/v1/user/balance"; the backend's own paths
    // ("/v1/...", "/collector", "/ping", "/__dev/...", "/cdn/...") unchanged.
    static std::string ApiPath(const std::string& path);

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace devbackend
