#pragma once

#include <string>
#include <vector>

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// Opens and closes the app's screens and popups and keeps the history for
// going back. Until the UI states exist, a state is known by its name; the
// history is the list of states opened and not gone back from.
class TR_UISystem : public Singleton<TR_UISystem> {
public:
    // The loading overlay the backend client opens while it refreshes.
    static constexpr const char* kLoadingState = "loading";

    // Called at the end of the start-up.
    void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

    // Opens a state on top of the history (the active state again: nothing).
    void ChangeState(std::string state) {
        if (ActiveState() != state) _history.push_back(std::move(state));
    }
    // Closes the active state and goes back to the one before.
    void OnBack() {
        if (!_history.empty()) _history.pop_back();
    }
    // The state on top; "" when none is open (the home screen).
    std::string ActiveState() const { return _history.empty() ? std::string() : _history.back(); }
    const std::vector<std::string>& History() const { return _history; }

private:
    bool _isInitialized = false;
    std::vector<std::string> _history;
};

}  // namespace trelvik
