#pragma once

#include <functional>
#include <string>

#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/states/UIStateBase.h"
#include "app/ui/states/UIStatePopupWithData.h"
#include "app/ui/states/UIStateWithData.h"
#include "engine/routines/Routine.h"

namespace trelvik {

class UIStatePopup;

// Opens any state from a routine and waits until it has closed, or calls
// back when it closes. The wait ends on the first close of the state,
// whatever closed it (its own button, the back key, the fader, another state
// opening). A missing state, or one with no behaviour drawing it, is logged
// and the routine ends at once; nothing is thrown.
class PopupUtilities {
public:
    // Opens the state (not as back navigation) and waits until it closes.
    static engine::Routine ShowAndWait(UIStateBase* state);

    // The same, opening a state that takes a value with the parameter; any
    // other state opens without it.
    template <typename T>
    static engine::Routine ShowAndWait(UIStateBase* state, T parameter) {
        auto wait = BeginWait(state, "ShowAndWait");
        if (!wait) co_return;
        if (auto* popup = dynamic_cast<UIStatePopupWithData<T>*>(state))
            popup->Activate(std::move(parameter), false);
        else if (auto* screen = dynamic_cast<UIStateWithData<T>*>(state))
            screen->Activate(std::move(parameter), false);
        else
            state->Activate(false);
        co_await engine::WaitUntil(wait);
    }

    // Calls onClosed (when given) on the state's first close; returns at once.
    static void ShowWithCallback(UIStateBase* state, std::function<void()> onClosed);

private:
    // Checks the state and subscribes a one-shot close handler. Returns the
    // condition that tells the wait is over (closed, or the behaviour is
    // gone so it can never close), or an empty function after logging why
    // there is nothing to wait for.
    static std::function<bool()> BeginWait(UIStateBase* state, const std::string& operation);
    // Subscribes a handler that runs once, on the behaviour's next close.
    static void OnNextClose(UIBehaviour& behaviour, std::function<void()> handler);
    static UIBehaviour* CheckedBehaviour(UIStateBase* state, const std::string& operation);
};

// The same operations, called on a popup.
struct UIStatePopupExtensions {
    static engine::Routine ShowAndWait(UIStatePopup* popup);
    static void ShowWithCallback(UIStatePopup* popup, std::function<void()> onClosed);
};

}  // namespace trelvik
