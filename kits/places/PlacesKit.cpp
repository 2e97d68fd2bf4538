/*
 * Answers address searches from worker threads, with an outcome set beforehand as a mode and a
 * text. Autocomplete records the search under the mutex and copies the settings into the thread's
 * task, so a later change affects only later searches. A shared count of unanswered searches links
 * the workers to a frame pump in the current world.
 */
#include "kits/places/PlacesKit.h"

#include <utility>

#include "engine/scene/World.h"

namespace kits {

SimulatedPlacesKit::~SimulatedPlacesKit() { JoinAnswers(); }

void SimulatedPlacesKit::AcquireClass() { ++_acquired; }

void SimulatedPlacesKit::ReleaseClass() { ++_released; }

void SimulatedPlacesKit::Autocomplete(const std::string& activity, const std::string& apiKey,
                                      std::shared_ptr<PlacesCallback> callback) {
    std::lock_guard lock(_mutex);
    ++_searches;
    _lastKey = apiKey;
    _lastActivity = activity;
    // Comes after the recording, so a search that throws still counts in Searches.
    if (_mode == Mode::Throw) throw std::runtime_error(_answer);
    if (!callback) return;
    // The world's address is only compared, to avoid adding a second pump when searches follow
    // each other in one world. The pump shares the counter and does not refer to this kit.
    if (auto* world = engine::World::Current(); world && world != _pumpWorld) {
        _pumpWorld = world;
        world->AddFramePump([] {}, [unanswered = _unanswered] { return unanswered->load() > 0; });
    }
    const bool success = _mode == Mode::Address;
    // Raised before the thread starts and lowered after its callbacks return, so the pump sees no
    // gap.
    ++*_unanswered;
    _threads.Start([callback = std::move(callback), answer = _answer, success, twice = _twice,
                           unanswered = _unanswered] {
        if (success) {
            callback->OnSuccess(answer);
            if (twice) callback->OnFailed("error");
        } else {
            callback->OnFailed(answer);
        }
        --*unanswered;
    });
}

void SimulatedPlacesKit::AnswerAddress(std::string address) {
    std::lock_guard lock(_mutex);
    _mode = Mode::Address;
    _answer = std::move(address);
}

void SimulatedPlacesKit::FailWith(std::string reason) {
    std::lock_guard lock(_mutex);
    _mode = Mode::Fail;
    _answer = std::move(reason);
}

void SimulatedPlacesKit::ThrowOnSearch(std::string message) {
    std::lock_guard lock(_mutex);
    _mode = Mode::Throw;
    _answer = std::move(message);
}

void SimulatedPlacesKit::AnswerTwice(bool twice) {
    std::lock_guard lock(_mutex);
    _twice = twice;
}

int SimulatedPlacesKit::Searches() const {
    std::lock_guard lock(_mutex);
    return _searches;
}

std::string SimulatedPlacesKit::LastApiKey() const {
    std::lock_guard lock(_mutex);
    return _lastKey;
}

std::string SimulatedPlacesKit::LastActivity() const {
    std::lock_guard lock(_mutex);
    return _lastActivity;
}

// Does not take _mutex, so a callback still running can use the locked getters meanwhile.
void SimulatedPlacesKit::JoinAnswers() { _threads.JoinAll(); }

}  // namespace kits
