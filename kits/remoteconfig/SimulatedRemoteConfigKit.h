#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kits/remoteconfig/RemoteConfigKit.h"

namespace kits {

// How one fetch or activation of the simulated service ends.
struct SimulatedRemoteConfigOutcome {
    enum class Kind { Succeed, Fail, Hang };
    Kind kind = Kind::Succeed;
    // A failed fetch's reason (activation failures have none).
    FetchFailureReason reason = FetchFailureReason::Error;
    // Game seconds before the completion; zero means the next frame.
    double delaySeconds = 0;

    static SimulatedRemoteConfigOutcome Succeed(double delaySeconds = 0) {
        return {Kind::Succeed, FetchFailureReason::Invalid, delaySeconds};
    }
    static SimulatedRemoteConfigOutcome Fail(FetchFailureReason reason = FetchFailureReason::Error,
                                             double delaySeconds = 0) {
        return {Kind::Fail, reason, delaySeconds};
    }
    // Never completes.
    static SimulatedRemoteConfigOutcome Hang() { return {Kind::Hang, FetchFailureReason::Invalid, 0}; }
};

// The remote-configuration service of this machine. It serves the values it
// is given (in code or from a JSON file); a fetch takes a copy of them as
// they stand when it completes, activation makes that copy the active
// configuration. Each fetch and activation ends as told: the next queued
// outcome, else the standing one (success in the next frame by default).
// Completions run on the main thread through the current world's scheduler,
// after the outcome's delay in game time; without a world they run at once.
// Everything the app asked is recorded. The service's operations are for the
// main thread; scripting and inspection are safe from any thread.
class SimulatedRemoteConfigKit : public RemoteConfigKit {
public:
    SimulatedRemoteConfigKit();

    // ---- what the service serves
    void SetServedValue(const std::string& key, const std::string& text);
    void RemoveServedValue(const std::string& key);
    void SetServedValues(std::map<std::string, std::string> values);
    // A JSON object from key to value: a string is the value's text itself,
    // any other JSON value stands for its compact JSON text, null for no value.
    // Throws std::invalid_argument when it is not an object or nests deeper
    // than engine::JsonDepth::kLimit.
    void SetServedValuesFromJson(const nlohmann::json& values);
    // The same laid over the served values, as the file below.
    void LayServedValuesFromJson(const nlohmann::json& values);
    // The same, read from a file; throws std::runtime_error naming the file
    // when it cannot be read (it must be a regular file of at most
    // kMaxServedValuesFileBytes) or is not such an object.
    void LoadServedValuesFromFile(const std::filesystem::path& file);
    // The file's keys laid over the served values: a key of the file
    // replaces the served one, null removes it, the other keys stay served.
    // Throws as above, and then changes nothing.
    void LayServedValuesFromFile(const std::filesystem::path& file);
    static constexpr std::size_t kMaxServedValuesFileBytes = 4 << 20;
    std::map<std::string, std::string> ServedValues() const;

    // ---- how operations end
    void SetFetchOutcome(SimulatedRemoteConfigOutcome outcome);
    void QueueFetchOutcome(SimulatedRemoteConfigOutcome outcome);
    void SetActivateOutcome(SimulatedRemoteConfigOutcome outcome);
    void QueueActivateOutcome(SimulatedRemoteConfigOutcome outcome);

    // ---- the service
    void FetchAsync(double cacheExpirationSeconds, Completion done) override;
    void ActivateAsync(Completion done) override;
    RemoteConfigValue GetValue(const std::string& key) override;
    std::vector<std::string> GetKeysByPrefix(const std::string& prefix) override;
    RemoteConfigInfo Info() const override;

    // ---- what the app asked
    struct FetchRequest {
        double cacheExpirationSeconds = 0;
    };
    std::vector<FetchRequest> FetchRequests() const;
    int ActivateRequests() const;
    // Every key given to GetValue, in order.
    std::vector<std::string> KeysRead() const;
    std::vector<std::string> PrefixesListed() const;
    std::map<std::string, std::string> ActiveValues() const;
    // Fetches and activations started but not yet completed.
    int PendingOperations() const;

private:
    struct State {
        mutable std::mutex mutex;
        std::map<std::string, std::string> served;
        std::map<std::string, std::string> fetched;
        bool hasFetched = false;
        std::map<std::string, std::string> active;
        RemoteConfigInfo info;
        int running = 0;
        SimulatedRemoteConfigOutcome fetchOutcome;
        std::deque<SimulatedRemoteConfigOutcome> fetchQueue;
        SimulatedRemoteConfigOutcome activateOutcome;
        std::deque<SimulatedRemoteConfigOutcome> activateQueue;
        std::vector<FetchRequest> fetchRequests;
        int activateRequests = 0;
        std::vector<std::string> keysRead;
        std::vector<std::string> prefixesListed;
        std::vector<Completion> held;  // completions of hanging operations
    };

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace kits
