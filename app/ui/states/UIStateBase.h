#pragma once

#include <optional>
#include <string>

#include "app/ui/states/UIStateData.h"

namespace engine {
class World;
}

namespace trelvik {

class UIBehaviour;

// A screen, popup or overlay of the app: a designer-made asset that knows how
// to open and close its own canvas. The scene object that draws it is its
// UIBehaviour, registered in the state-to-behaviour map; the state finds its
// canvas and content (and those of the states it opens over) through that map.
//
// States are shared assets that live for the whole run (the scene builders
// make them once per world, see AppUIStates); behaviours, the UI system and
// the history refer to them by pointer.
class UIStateBase {
public:
    explicit UIStateBase(std::string name);
    virtual ~UIStateBase() = default;
    UIStateBase(const UIStateBase&) = delete;
    UIStateBase& operator=(const UIStateBase&) = delete;

    // The asset's name.
    const std::string& Name() const { return _name; }

    // ---- designer data
    // Open without animation (popups and overlays also close without it).
    bool openInstant = false;
    // Also switch the content object off while closed.
    bool deactivateContent = false;
    // Log "action_select_content" with the screen name when the state opens.
    bool _logInteractEvent = false;
    std::string _screenName;

    // The screen name for analytics; the asset's name when none is set.
    std::string ScreenName() const { return _screenName.empty() ? _name : _screenName; }

    // ---- operations
    // Puts the state into its closed look: canvas off, content off when
    // deactivateContent.
    virtual void InitializeState(const UIStateData& uiStateData);
    // Asks TR_UISystem to make this state the active one.
    virtual void Activate(bool isBackNavigation);
    virtual void Open(bool isBackNavigation, UIStateBase* newState, UIStateBase* oldState);
    virtual void LogActionSelectContentEvent(const std::string& screenName);
    // Kills the running tweens of this state's content.
    virtual void Close(bool isBackNavigation, UIStateBase* newState, UIStateBase* oldState);
    // True when the new state is this one.
    virtual bool ShouldOpenState(UIStateBase* newState);
    // False only when this state is a screen and the new state a popup.
    virtual bool ShouldCloseState(UIStateBase* newState);
    virtual void UpdateState(bool isBackNavigation, UIStateBase* newState, UIStateBase* oldState);

    // ---- kinds
    static bool IsScreen(const UIStateBase* state);
    static bool IsPopup(const UIStateBase* state);
    static bool IsOverlay(const UIStateBase* state);

    // ---- what the state-to-behaviour map knows of a state (none when the
    // state has no live behaviour)
    static UIBehaviour* BehaviourOf(const UIStateBase* state);
    static UIStateData StateDataOf(const UIStateBase* state);
    static std::optional<int> SortingOrderOf(const UIStateBase* state);

protected:
    // This state's own entry.
    UIBehaviour* Behaviour() const { return BehaviourOf(this); }
    UIStateData StateData() const { return StateDataOf(this); }
    engine::World* World() const;

    // Canvas on, and content on when deactivateContent.
    void SwitchOn(const UIStateData& data) const;
    // Canvas off, and content off when deactivateContent.
    void SwitchOff(const UIStateData& data) const;
    // Sets this state's canvas sorting order.
    static void SetSortingOrder(const UIStateData& data, int order);

private:
    std::string _name;
};

}  // namespace trelvik
