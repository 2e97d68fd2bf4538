/*
 * Simulates the service with three maps: a successful fetch copies the served values to the
 * fetched ones, and a successful activation copies those to the active ones, which GetValue and
 * GetKeysByPrefix read. A newly served value is therefore visible only after a fetch and then an
 * activation have completed. Each operation picks its outcome when called and applies it in a task
 * on the main thread, or is put aside when told to hang. One mutex guards the state, and
 * completions run outside it.
 */
#include "kits/remoteconfig/SimulatedRemoteConfigKit.h"

#include <optional>
#include <stdexcept>

#include "engine/io/FileReading.h"
#include "engine/text/JsonDepth.h"
#include "kits/common/MainThreadDelivery.h"

namespace kits {

namespace {

// Uses up queued outcomes first, then repeats the standing one: with two queued failures and a
// standing success, the third call succeeds. The caller must hold the state's mutex, as the queue
// changes.
SimulatedRemoteConfigOutcome NextOutcome(std::deque<SimulatedRemoteConfigOutcome>& queue,
                                         const SimulatedRemoteConfigOutcome& standing) {
    if (queue.empty()) return standing;
    auto next = queue.front();
    queue.pop_front();
    return next;
}

// Each key's value text, none for null; throws std::invalid_argument when
// the values are not an object or nest too deep.
std::map<std::string, std::optional<std::string>> ServedTexts(const nlohmann::json& values) {
    if (!values.is_object())
        throw std::invalid_argument(std::string("served values must be a JSON object, got ") + values.type_name());
    // Comes before dump below, which recurses as deep as the values nest.
    if (auto problem = engine::JsonDepth::ValueProblem(values); !problem.empty())
        throw std::invalid_argument("served values refused: " + problem);
    std::map<std::string, std::optional<std::string>> texts;
    for (auto it = values.begin(); it != values.end(); ++it) {
        // A null stays as an empty optional, so the caller can choose between leaving the key out
        // and erasing it. Strings lose their JSON quotes, while other values keep their JSON
        // spelling: "on" becomes on, and [1,2] becomes [1,2].
        if (it->is_null())
            texts[it.key()] = std::nullopt;
        else
            texts[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
    }
    return texts;
}

// The file's JSON; throws std::runtime_error naming the file when it cannot
// be read or is not JSON.
nlohmann::json ReadServedValuesFile(const std::filesystem::path& file) {
    std::string text;
    try {
        text = engine::ReadRegularFile(file, SimulatedRemoteConfigKit::kMaxServedValuesFileBytes);
    } catch (const engine::FileReadError& e) {
        throw std::runtime_error(std::string("remote configuration file: ") + e.what());
    }
    // The depth is checked on the raw text, before the parser builds a tree from it.
    if (auto problem = engine::JsonDepth::Problem(text); !problem.empty())
        throw std::runtime_error("remote configuration file " + file.string() + ": " + problem);
    // The false turns parse exceptions off, so malformed text comes back as a discarded value.
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded())
        throw std::runtime_error("remote configuration file " + file.string() + " is not valid JSON");
    return parsed;
}

}  // namespace

SimulatedRemoteConfigKit::SimulatedRemoteConfigKit() = default;

void SimulatedRemoteConfigKit::SetServedValue(const std::string& key, const std::string& text) {
    std::lock_guard lock(state_->mutex);
    state_->served[key] = text;
}

void SimulatedRemoteConfigKit::RemoveServedValue(const std::string& key) {
    std::lock_guard lock(state_->mutex);
    state_->served.erase(key);
}

void SimulatedRemoteConfigKit::SetServedValues(std::map<std::string, std::string> values) {
    std::lock_guard lock(state_->mutex);
    state_->served = std::move(values);
}

// Replaces the whole served set, leaving out null keys. A refused input throws before anything is
// replaced.
void SimulatedRemoteConfigKit::SetServedValuesFromJson(const nlohmann::json& values) {
    std::map<std::string, std::string> texts;
    for (auto& [key, text] : ServedTexts(values))
        if (text) texts[key] = std::move(*text);
    SetServedValues(std::move(texts));
}

// Merges instead of replacing: laying {"b":null,"c":3} over a=1, b=2 leaves a=1, c=3. The
// conversion runs before the lock, so a refused input changes nothing.
void SimulatedRemoteConfigKit::LayServedValuesFromJson(const nlohmann::json& values) {
    auto texts = ServedTexts(values);
    std::lock_guard lock(state_->mutex);
    for (auto& [key, text] : texts) {
        if (text)
            state_->served[key] = std::move(*text);
        else
            state_->served.erase(key);
    }
}

void SimulatedRemoteConfigKit::LoadServedValuesFromFile(const std::filesystem::path& file) {
    const auto values = ReadServedValuesFile(file);
    try {
        SetServedValuesFromJson(values);
    } catch (const std::invalid_argument& e) {
        // std::invalid_argument is not a std::runtime_error, so it is converted to give callers
        // one type for a bad file, with the file's name.
        throw std::runtime_error("remote configuration file " + file.string() + ": " + e.what());
    }
}

void SimulatedRemoteConfigKit::LayServedValuesFromFile(const std::filesystem::path& file) {
    const auto values = ReadServedValuesFile(file);
    try {
        LayServedValuesFromJson(values);
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error("remote configuration file " + file.string() + ": " + e.what());
    }
}

std::map<std::string, std::string> SimulatedRemoteConfigKit::ServedValues() const {
    std::lock_guard lock(state_->mutex);
    return state_->served;
}

void SimulatedRemoteConfigKit::SetFetchOutcome(SimulatedRemoteConfigOutcome outcome) {
    std::lock_guard lock(state_->mutex);
    state_->fetchOutcome = outcome;
}

void SimulatedRemoteConfigKit::QueueFetchOutcome(SimulatedRemoteConfigOutcome outcome) {
    std::lock_guard lock(state_->mutex);
    state_->fetchQueue.push_back(outcome);
}

void SimulatedRemoteConfigKit::SetActivateOutcome(SimulatedRemoteConfigOutcome outcome) {
    std::lock_guard lock(state_->mutex);
    state_->activateOutcome = outcome;
}

void SimulatedRemoteConfigKit::QueueActivateOutcome(SimulatedRemoteConfigOutcome outcome) {
    std::lock_guard lock(state_->mutex);
    state_->activateQueue.push_back(outcome);
}

// The cache age is only recorded; it does not make a fetch reuse earlier values.
void SimulatedRemoteConfigKit::FetchAsync(double cacheExpirationSeconds, Completion done) {
    SimulatedRemoteConfigOutcome outcome;
    {
        std::lock_guard lock(state_->mutex);
        state_->fetchRequests.push_back(FetchRequest{cacheExpirationSeconds});
        // Chosen at the call, so overlapping fetches take queued outcomes in call order, even if
        // their delays make them finish in another.
        outcome = NextOutcome(state_->fetchQueue, state_->fetchOutcome);
        if (outcome.kind == SimulatedRemoteConfigOutcome::Kind::Hang) {
            // A hanging fetch keeps its completion here, leaves Info unchanged and goes on
            // counting in PendingOperations.
            state_->held.push_back(std::move(done));
            ++state_->running;
            return;
        }
        ++state_->running;
    }
    // The task captures this copy and not the kit itself.
    auto state = state_;
    DeliverOnMain(outcome.delaySeconds, [state, outcome, done = std::move(done)] {
        RemoteConfigTaskResult result;
        {
            std::lock_guard lock(state->mutex);
            // Lowered before the completion runs, so the completion no longer finds its own
            // operation pending.
            --state->running;
            if (outcome.kind == SimulatedRemoteConfigOutcome::Kind::Succeed) {
                // Copies what is served at completion, so values changed during the delay are
                // included.
                state->fetched = state->served;
                state->hasFetched = true;
                state->info.lastFetchStatus = LastFetchStatus::Success;
            } else {
                state->info.lastFetchStatus = LastFetchStatus::Failure;
                // A later success does not reset this reason, so Info can show Success beside the
                // reason of an earlier failure.
                state->info.lastFetchFailureReason = outcome.reason;
                result.succeeded = false;
                result.error = std::string("fetch failed: ") + ToString(outcome.reason);
            }
        }
        // Called after the lock is released, because a completion may well call GetValue or
        // ActivateAsync, which take it themselves.
        if (done) done(result);
    });
}

void SimulatedRemoteConfigKit::ActivateAsync(Completion done) {
    SimulatedRemoteConfigOutcome outcome;
    {
        std::lock_guard lock(state_->mutex);
        ++state_->activateRequests;
        outcome = NextOutcome(state_->activateQueue, state_->activateOutcome);
        ++state_->running;
        if (outcome.kind == SimulatedRemoteConfigOutcome::Kind::Hang) {
            state_->held.push_back(std::move(done));
            return;
        }
    }
    auto state = state_;
    DeliverOnMain(outcome.delaySeconds, [state, outcome, done = std::move(done)] {
        RemoteConfigTaskResult result;
        {
            std::lock_guard lock(state->mutex);
            --state->running;
            if (outcome.kind == SimulatedRemoteConfigOutcome::Kind::Succeed) {
                // Without a completed fetch, activation still reports success but leaves the
                // active values alone. The flag tells that case from a fetch that brought no
                // values, which does empty them.
                if (state->hasFetched) state->active = state->fetched;
            } else {
                result.succeeded = false;
                result.error = "activation failed";
            }
        }
        if (done) done(result);
    });
}

RemoteConfigValue SimulatedRemoteConfigKit::GetValue(const std::string& key) {
    std::lock_guard lock(state_->mutex);
    // Absent keys are recorded too, so KeysRead shows everything the app asked for, repeats
    // included.
    state_->keysRead.push_back(key);
    auto it = state_->active.find(key);
    if (it == state_->active.end()) return RemoteConfigValue();
    return RemoteConfigValue(it->second, RemoteConfigValueSource::Remote);
}

std::vector<std::string> SimulatedRemoteConfigKit::GetKeysByPrefix(const std::string& prefix) {
    std::lock_guard lock(state_->mutex);
    state_->prefixesListed.push_back(prefix);
    std::vector<std::string> keys;
    // The map is sorted, so matching keys stand together: for "ad_" among "ab", "ad_x", "ad_y",
    // "b" the loop starts at "ad_x" and stops at "b". An empty prefix lists every key.
    for (auto it = state_->active.lower_bound(prefix); it != state_->active.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        keys.push_back(it->first);
    }
    return keys;
}

RemoteConfigInfo SimulatedRemoteConfigKit::Info() const {
    std::lock_guard lock(state_->mutex);
    return state_->info;
}

std::vector<SimulatedRemoteConfigKit::FetchRequest> SimulatedRemoteConfigKit::FetchRequests() const {
    std::lock_guard lock(state_->mutex);
    return state_->fetchRequests;
}

int SimulatedRemoteConfigKit::ActivateRequests() const {
    std::lock_guard lock(state_->mutex);
    return state_->activateRequests;
}

std::vector<std::string> SimulatedRemoteConfigKit::KeysRead() const {
    std::lock_guard lock(state_->mutex);
    return state_->keysRead;
}

std::vector<std::string> SimulatedRemoteConfigKit::PrefixesListed() const {
    std::lock_guard lock(state_->mutex);
    return state_->prefixesListed;
}

// Unlike GetValue, leaves no trace in the recorded reads.
std::map<std::string, std::string> SimulatedRemoteConfigKit::ActiveValues() const {
    std::lock_guard lock(state_->mutex);
    return state_->active;
}

// Counts fetches and activations together, hanging ones included.
int SimulatedRemoteConfigKit::PendingOperations() const {
    std::lock_guard lock(state_->mutex);
    return state_->running;
}

}  // namespace kits
