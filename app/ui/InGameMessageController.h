#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/core/lifecycle/Singleton.h"
#include "app/ui/states/IAwaitableMessage.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// Holds an awaitable message that may be a scene component: once the
// component is destroyed the reference reads as null, so a list entry never
// calls into a dead object. Messages that are not components are taken to
// live as long as the app.
class AwaitableMessageRef {
public:
    AwaitableMessageRef() = default;
    AwaitableMessageRef(IAwaitableMessage* message);  // NOLINT: implicit on purpose

    IAwaitableMessage* Get() const;

private:
    IAwaitableMessage* message_ = nullptr;
    std::shared_ptr<engine::detail::LifeToken> life_;
};

// Shows the in-game message, the notifications reminder and the
// maximize-earnings screen on their day intervals, then the registered
// awaitable messages one after the other.
class InGameMessageController : public Singleton<InGameMessageController> {
public:
    // ---- designer data
    // Run in this order by CheckMessagesOnFocus.
    std::vector<AwaitableMessageRef> _awaitableMessagesOnFocus;

    // The in-game message when it is due; the completion runs when it is done.
    virtual void CheckInGameMessage(std::function<void()> onComplete);
    // The remote in-game message now; the completion runs when it is closed.
    virtual void ShowInGameMessage(std::function<void()> onComplete);
    // The awaitable messages one after the other, each to its end; the
    // completion runs after the last. A call while a run is in progress
    // starts no second run: its completion runs when that run ends, after
    // the completions given before it.
    virtual void CheckMessagesOnFocus(std::function<void()> onComplete);

    bool IsMessageCheckInProgress() const { return _isMessageInProgress; }

protected:
    void OnDisable() override;

private:
    engine::Routine ShowAwaitableMessages();

    // The completions of the run in progress, in the order they were given.
    std::vector<std::function<void()>> _onComplete;
    bool _isMessageInProgress = false;
};

}  // namespace trelvik
