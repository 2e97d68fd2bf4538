/*
 * Reports the close of a UI state, either to a waiting routine or to a callback. Both ways find
 * the state's behaviour, subscribe a one-shot handler to its close event and only then activate
 * the state, so a close during activation is not missed.
 */
#include "app/ui/generic/PopupUtilities.h"

#include <memory>

#include "app/core/logging/ChannelLoggers.h"
#include "app/ui/states/UIStatePopup.h"
#include "engine/scene/Ref.h"

namespace trelvik {

// A null state is logged as a warning, a state without a mapped behaviour as an error; both return
// null, and callers then stop before activating anything.
UIBehaviour* PopupUtilities::CheckedBehaviour(UIStateBase* state, const std::string& operation) {
    if (!state) {
        UILogger::Log([operation] { return "PopupUtilities." + operation + ": state is null"; },
                      LogSeverity::Warning);
        return nullptr;
    }
    auto* behaviour = UIBehaviour::Mapped(state);
    if (!behaviour) {
        UILogger::Log(
            [operation, name = state->Name()] {
                return "PopupUtilities." + operation + ": " + name + " not in uiBehavioursMapped";
            },
            LogSeverity::Error);
    }
    return behaviour;
}

void PopupUtilities::OnNextClose(UIBehaviour& behaviour, std::function<void()> handler) {
    // The handler removes its own subscription when it runs.
    auto token = std::make_shared<engine::SubscriptionToken>();
    // The handler holds a reference to the behaviour, not a bare pointer, so it can tell whether
    // there is still something to unsubscribe from.
    auto owner = engine::RefTo(&behaviour);
    *token = behaviour.OnClose.Subscribe([token, owner, handler = std::move(handler)]() mutable {
        // The first run empties the token, so a repeated call ends here. This happens before the
        // callback runs, which may therefore open the state again without being called twice.
        if (!token->IsValid()) return;
        if (auto* live = owner.Get()) live->OnClose.Unsubscribe(*token);
        *token = {};
        auto run = std::move(handler);
        if (run) run();
    });
}

std::function<bool()> PopupUtilities::BeginWait(UIStateBase* state, const std::string& operation) {
    auto* behaviour = CheckedBehaviour(state, operation);
    if (!behaviour) return {};
    // Shared between the handler and the returned condition, which outlive this call.
    auto closed = std::make_shared<bool>(false);
    OnNextClose(*behaviour, [closed] { *closed = true; });
    auto alive = engine::RefTo(behaviour);
    return [closed, alive] { return *closed || !alive; };
}

engine::Routine PopupUtilities::ShowAndWait(UIStateBase* state) {
    auto wait = BeginWait(state, "ShowAndWait");
    // This also covers a null state, for which BeginWait returns an empty function, so the
    // activation below has a valid pointer.
    if (!wait) co_return;
    state->Activate(false);
    co_await engine::WaitUntil(wait);
}

void PopupUtilities::ShowWithCallback(UIStateBase* state, std::function<void()> onClosed) {
    auto* behaviour = CheckedBehaviour(state, "ShowWithCallback");
    if (!behaviour) return;
    OnNextClose(*behaviour, std::move(onClosed));
    state->Activate(false);
}

// Hands the popup on as a plain state, so a null popup is logged in the same way.
engine::Routine UIStatePopupExtensions::ShowAndWait(UIStatePopup* popup) {
    return PopupUtilities::ShowAndWait(popup);
}

void UIStatePopupExtensions::ShowWithCallback(UIStatePopup* popup, std::function<void()> onClosed) {
    PopupUtilities::ShowWithCallback(popup, std::move(onClosed));
}

}  // namespace trelvik
