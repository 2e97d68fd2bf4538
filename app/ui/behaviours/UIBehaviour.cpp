/*
 * Connects a scene object to the UI state it draws. Awake registers it and prepares the state,
 * OnEnable subscribes to the UI system, and each change then passes through OnStateChanged, which
 * picks opening, closing, updating or nothing. The state-to-behaviour map is static and shared by
 * all behaviours, so Awake and OnDestroy must respect entries that belong to another one.
 */
#include "app/ui/behaviours/UIBehaviour.h"

#include <string>

#include "app/core/logging/ChannelLoggers.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/states/UIStateBase.h"

namespace trelvik {

UIBehaviour* UIBehaviour::Mapped(const UIStateBase* state) {
    if (!state) return nullptr;
    auto it = uiBehavioursMapped.find(state);
    return it == uiBehavioursMapped.end() ? nullptr : it->second.Get();
}

void UIBehaviour::ClearMapped() {
    uiBehavioursMapped.clear();
}

void UIBehaviour::Awake() {
    ComplexComponent::Awake();
    if (!_activeState) {
        UILogger::Log([name = Object().Name()] { return "UIBehaviour on " + name + " has no state"; },
                      LogSeverity::Error);
        return;
    }

    auto& entry = uiBehavioursMapped[_activeState];
    // The first live behaviour keeps the state. An entry whose behaviour is gone tests false and
    // is taken over, while a second live one is only logged and goes on without a map entry.
    if (entry && entry.Get() != this) {
        UILogger::Log(
            [state = _activeState->Name(), name = Object().Name(), first = entry->Object().Name()] {
                return "UIBehaviour on " + name + ": the state " + state + " is already drawn by " + first;
            },
            LogSeverity::Error);
    } else {
        entry = engine::RefTo(this);
    }

    // The list is built once, here: components on children that are inactive at this moment are
    // not collected by ComponentType::Of and will not be switched later.
    _behaviourToActivate.clear();
    if (auto* system = TR_UISystem::Instance()) {
        for (const auto& type : system->BehaviourToActivate()) {
            if (!type.collect) continue;
            for (auto* component : type.collect(Object())) {
                // Two listed types can collect the same component, for example a base type and a
                // type derived from it; it is kept once.
                bool listed = false;
                for (const auto& known : _behaviourToActivate) listed = listed || known.Get() == component;
                if (!listed) _behaviourToActivate.push_back(engine::RefTo(component));
            }
        }
    }

    _activeState->InitializeState(_uiStateData);
}

void UIBehaviour::OnEnable() {
    auto* system = TR_UISystem::Instance();
    if (!system || !_activeState) return;
    // The choice is remembered so that OnDisable unsubscribes from the same event that was
    // subscribed to.
    _subscribedLate = UIStateBase::IsOverlay(_activeState);
    auto& event = _subscribedLate ? system->OnLateStateChange : system->OnStateChange;
    _subscription = event.Subscribe([this](UIStateBase* newState, bool onBack, UIStateBase* oldState) {
        OnStateChanged(newState, onBack, oldState);
    });
    _subscribedTo = engine::RefTo(system);
}

void UIBehaviour::OnDisable() {
    if (auto* system = _subscribedTo.Get()) {
        auto& event = _subscribedLate ? system->OnLateStateChange : system->OnStateChange;
        event.Unsubscribe(_subscription);
    }
    _subscription = {};
    _subscribedTo.Reset();
}

void UIBehaviour::OnDestroy() {
    ComplexComponent::OnDestroy();
    if (!_activeState) return;
    auto it = uiBehavioursMapped.find(_activeState);
    // An entry that now belongs to another live behaviour stays; a dead one is cleared along with
    // our own.
    if (it != uiBehavioursMapped.end() && (!it->second || it->second.Get() == this))
        uiBehavioursMapped.erase(it);
}

// The state's two answers are asked separately, which leaves a middle case: an open state that
// returns false from both ShouldOpenState and ShouldCloseState stays open and is only updated. A
// closed state that should not open is left alone.
void UIBehaviour::OnStateChanged(UIStateBase* newState, bool onBack, UIStateBase* oldState) {
    UIStateBase* state = _activeState;
    if (!state) return;
    if (!state->ShouldOpenState(newState)) {
        if (!_isOpen) return;
        if (state->ShouldCloseState(newState))
            Deactivate(onBack, newState, oldState);
        else
            state->UpdateState(onBack, newState, oldState);
        return;
    }
    if (!_isOpen)
        Activate(onBack, newState, oldState);
    else
        state->UpdateState(onBack, newState, oldState);
}

void UIBehaviour::Activate() {
    // This only asks the state to activate; _isOpen, the components and OnOpen are handled by the
    // three-argument overload.
    if (_activeState) _activeState->Activate(false);
}

void UIBehaviour::Activate(bool onBack, UIStateBase* newState, UIStateBase* oldState) {
    if (!_activeState) return;
    _activeState->Open(onBack, newState, oldState);
    // Both flags are set and the components enabled before OnOpen is raised, so views that react
    // to it already see IsOpen and IsBack for this opening.
    _isBack = onBack;
    _isOpen = true;
    SetComponentsEnabled(true);
    OnOpen.Raise();
}

void UIBehaviour::Deactivate(bool onBack, UIStateBase* newState, UIStateBase* oldState) {
    if (!_activeState) return;
    _activeState->Close(onBack, newState, oldState);
    _isOpen = false;
    SetComponentsEnabled(false);
    // Raised last, so views deactivate when IsOpen is already false and the collected components
    // are off.
    OnClose.Raise();
}

void UIBehaviour::SetComponentsEnabled(bool enabled) {
    for (auto& component : _behaviourToActivate)
        if (auto* live = component.Get()) live->SetEnabled(enabled);
}

}  // namespace trelvik
