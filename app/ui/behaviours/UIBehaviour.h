#pragma once

#include <map>
#include <vector>

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/ui/states/UIStateData.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"

namespace trelvik {

class UIStateBase;
class TR_UISystem;

// The scene object that draws one UI state. When created it registers itself
// in the state-to-behaviour map, collects the components it switches on
// while open (the types TR_UISystem lists) and puts its state into the closed
// look. While enabled it listens to the UI system's changes (overlays to the
// late event) and opens, closes or updates its state. Its views (components
// implementing IUIBehaviourComponent) follow OnOpen and OnClose.
//
// Destroying a behaviour removes only its own map entry, so the other states
// stay openable when one screen layout is swapped for another.
class UIBehaviour : public ComplexComponent {
public:
    // ---- designer data
    UIStateBase* _activeState = nullptr;
    UIStateData _uiStateData;
    // Overlays only: keep the designer's sorting order.
    bool _keepSortingOrder = false;

    UIStateBase* ActiveState() const { return _activeState; }
    const UIStateData& GetUIStateData() const { return _uiStateData; }
    bool KeepSortingOrder() const { return _keepSortingOrder; }
    bool IsOpen() const { return _isOpen; }
    // Whether the last opening was back navigation.
    bool IsBack() const { return _isBack; }

    // Opens this behaviour's state, not as back navigation (for buttons).
    void Activate();
    virtual void Activate(bool onBack, UIStateBase* newState, UIStateBase* oldState);
    virtual void Deactivate(bool onBack, UIStateBase* newState, UIStateBase* oldState);

    engine::Event<> OnOpen;
    engine::Event<> OnClose;

    // ---- the state-to-behaviour map (for the whole process)
    // The live behaviour of the state, or null.
    static UIBehaviour* Mapped(const UIStateBase* state);
    // Forgets every entry; done when the app's scenes are loaded afresh.
    static void ClearMapped();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // How the behaviour reacts to a change of the active state.
    void OnStateChanged(UIStateBase* newState, bool onBack, UIStateBase* oldState);

private:
    void SetComponentsEnabled(bool enabled);

    bool _isOpen = false;
    bool _isBack = false;
    std::vector<engine::Ref<engine::Component>> _behaviourToActivate;
    engine::Ref<TR_UISystem> _subscribedTo;
    engine::SubscriptionToken _subscription;
    bool _subscribedLate = false;

    static inline std::map<const UIStateBase*, engine::Ref<UIBehaviour>> uiBehavioursMapped;
};

}  // namespace trelvik
