#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "kits/common/AnswerThreads.h"

namespace kits {

// The answer object the place-search component calls back
// ("com.trelvik.places.TrelvikPlacesCallback"), on a thread of its own.
class PlacesCallback {
public:
    virtual ~PlacesCallback() = default;
    // The chosen place as one address text.
    virtual void OnSuccess(const std::string& address) = 0;
    // The search ended without a place; "cancel" when the user closed it.
    virtual void OnFailed(const std::string& reason) = 0;
};

// The place-search component ("com.trelvik.places.TrelvikPlaces"). The app
// takes a handle to its class for the one call and releases it afterwards.
class PlacesKit {
public:
    virtual ~PlacesKit() = default;
    virtual void AcquireClass() = 0;
    virtual void ReleaseClass() = 0;
    // Opens the search screen over the activity and returns at once; the
    // answer comes later through the callback. May throw (component missing).
    virtual void Autocomplete(const std::string& activity, const std::string& apiKey,
                              std::shared_ptr<PlacesCallback> callback) = 0;
};

// The simulated component: answers each search on a thread of its own with
// an address (by default "1 Loopback Lane, Localhost"), or a failure reason
// ("cancel", "error", "no_results", ...), or throws from the call itself. It
// records the searches and the key it was given (never printed). While an
// answer is on its way the world's clock follows the wall, as for a request.
class SimulatedPlacesKit : public PlacesKit {
public:
    static constexpr const char* kDefaultAddress = "1 Loopback Lane, Localhost";

    SimulatedPlacesKit() = default;
    ~SimulatedPlacesKit() override;
    SimulatedPlacesKit(const SimulatedPlacesKit&) = delete;
    SimulatedPlacesKit& operator=(const SimulatedPlacesKit&) = delete;

    void AcquireClass() override;
    void ReleaseClass() override;
    void Autocomplete(const std::string& activity, const std::string& apiKey,
                      std::shared_ptr<PlacesCallback> callback) override;

    // ---- how it answers the next searches
    void AnswerAddress(std::string address);
    void FailWith(std::string reason);
    void ThrowOnSearch(std::string message);
    // Also calls OnFailed after a success (a component that answers twice).
    void AnswerTwice(bool twice);

    // ---- what was asked
    int Searches() const;
    int ClassAcquired() const { return _acquired.load(); }
    int ClassReleased() const { return _released.load(); }
    std::string LastApiKey() const;
    std::string LastActivity() const;
    // Waits until every answer given so far has been delivered to the callbacks.
    void JoinAnswers();

private:
    enum class Mode { Address, Fail, Throw };

    mutable std::mutex _mutex;
    Mode _mode = Mode::Address;
    std::string _answer = kDefaultAddress;
    bool _twice = false;
    int _searches = 0;
    std::string _lastKey;
    std::string _lastActivity;
    AnswerThreads _threads;
    std::atomic<int> _acquired{0};
    // Answers not yet given; read by a frame pump of the world that asked.
    std::shared_ptr<std::atomic<int>> _unanswered = std::make_shared<std::atomic<int>>(0);
    const void* _pumpWorld = nullptr;
    std::atomic<int> _released{0};
};

}  // namespace kits
