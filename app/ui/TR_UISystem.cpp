/*
 * Moves the app between UI states and keeps a stack of those left behind. A forward change pushes
 * the state being left; the two ways back pop entries and reactivate a state with the back flag,
 * for which ChangeState records nothing. ChangeState updates the active and main state before it
 * raises its two events, so listeners that ask the system see the new values.
 */
#include "app/ui/TR_UISystem.h"

#include <algorithm>
#include <string>

#include "app/core/logging/ChannelLoggers.h"
#include "app/ui/states/UIState.h"
#include "app/ui/states/UIStatePopup.h"

namespace trelvik {

void TR_UISystem::Start() {
    if (!IsPrimaryInstance()) return;
    // The engine here has one pointer only, so there is no multi-touch to switch off.
    if (_loadingState) _loadingState->Activate(false);
}

void TR_UISystem::Initialize() {
    _isInitialized = true;
    _initialState = _homeState;
    ChangeState(_homeState, false);
}

void TR_UISystem::ChangeState(UIStateBase* newState, bool onBack) {
    if (!newState || newState == _activeState) return;
    UILogger::Log([name = newState->Name(), onBack] {
        return "ChangeState newState: " + name + "; onBack: " + (onBack ? "True" : "False");
    });
    if (_activeState && !onBack) _states.push_back({_activeState, _mainState});
    // The push comes first, so opening a reset state also drops the entry just added and the
    // history ends empty.
    if (!onBack && std::find(_resetHistoryForStates.begin(), _resetHistoryForStates.end(), newState) !=
                       _resetHistoryForStates.end())
        _states.clear();
    if (auto* screen = dynamic_cast<UIState*>(newState)) _mainState = screen;
    UIStateBase* oldState = _activeState;
    _activeState = newState;

    const std::uint64_t change = ++_changeCount;
    Raise(OnStateChange, change, newState, onBack, oldState);
    Raise(OnLateStateChange, change, newState, onBack, oldState);
}

void TR_UISystem::Raise(const StateChange& event, std::uint64_t change, UIStateBase* newState, bool onBack,
                        UIStateBase* oldState) {
    // Over the listeners present when the raise starts; a change made by one
    // of them ends the delivery of this one.
    for (auto& listener : event.Snapshot()) {
        // If this is change 5 and a listener makes change 6, the counts differ: the rest of this
        // raise stops, and the late event of change 5 then reaches nobody.
        if (_changeCount != change) return;
        (*listener)(newState, onBack, oldState);
    }
}

void TR_UISystem::OnBack() {
    UILogger::Log([] { return std::string("ChangeState OnBack"); });
    if (_states.empty()) return;
    OldState last = _states.back();
    _states.pop_back();
    if (last.mainState && last.mainState != _mainState && last.mainState != last.state)
        last.mainState->Activate(true);
    if (last.state) last.state->Activate(true);
}

void TR_UISystem::CloseAllPopups() {
    // With history home, popup A, popup B and popup C active, B and then A are popped and A is
    // reopened, leaving home for the next step back.
    UIStateBase* lowest = nullptr;
    while (!_states.empty() && dynamic_cast<UIStatePopup*>(_states.back().state)) {
        lowest = _states.back().state;
        _states.pop_back();
    }
    if (lowest) lowest->Activate(true);
}

}  // namespace trelvik
