#pragma once

#include <cstdint>
#include <vector>

#include "app/core/lifecycle/Singleton.h"
#include "app/ui/behaviours/ComponentType.h"
#include "engine/events/Event.h"

namespace trelvik {

class UIStateBase;
class UIState;

// One entry of the history: the state that was active and the screen that
// was the main state at that moment.
struct OldState {
    UIStateBase* state = nullptr;
    UIState* mainState = nullptr;
    bool operator==(const OldState&) const = default;
};

// Switches the active UI state, keeps the history for going back and
// announces every change. Exactly one state is active at a time; the
// behaviours of screens and popups react to OnStateChange, those of overlays
// to OnLateStateChange, which follows it, so overlays see the sorting orders
// the first event's listeners set.
//
// A listener may change the state again while an event is raised (a popup
// that goes back at once from its open handler). That change raises both
// events itself; the listeners of the outer change that have not run yet are
// then skipped, so nobody reacts to a change that is no longer current.
class TR_UISystem : public Singleton<TR_UISystem> {
public:
    using StateChange = engine::Event<UIStateBase* /*newState*/, bool /*onBack*/, UIStateBase* /*oldState*/>;

    // ---- designer data
    // Opening one of these forward clears the history.
    std::vector<UIStateBase*> _resetHistoryForStates;
    UIStateBase* _homeState = nullptr;
    UIStateBase* _loadingState = nullptr;
    // The component types a behaviour switches on while its state is open.
    std::vector<ComponentType> _behaviourToActivate;

    // Called at the end of the start-up: the home state becomes the initial
    // state and is opened.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    void ChangeState(UIStateBase* newState, bool onBack);
    // Re-opens the state of the newest history entry, after the screen that
    // lay beneath it when that screen is no longer the main state.
    void OnBack();
    // Drops the chain of popups at the top of the history and re-opens the
    // lowest of them, the one that sat directly on the screen.
    void CloseAllPopups();

    StateChange OnStateChange;
    StateChange OnLateStateChange;

    UIStateBase* HomeState() const { return _homeState; }
    UIStateBase* ActiveState() const { return _activeState; }
    UIState* MainState() const { return _mainState; }
    UIStateBase* InitialState() const { return _initialState; }
    const std::vector<ComponentType>& BehaviourToActivate() const { return _behaviourToActivate; }
    // Oldest first.
    const std::vector<OldState>& History() const { return _states; }

protected:
    void Start() override;

private:
    void Raise(const StateChange& event, std::uint64_t change, UIStateBase* newState, bool onBack,
               UIStateBase* oldState);

    std::vector<OldState> _states;
    UIStateBase* _activeState = nullptr;
    UIState* _mainState = nullptr;
    UIStateBase* _initialState = nullptr;
    bool _isInitialized = false;
    std::uint64_t _changeCount = 0;
};

}  // namespace trelvik
