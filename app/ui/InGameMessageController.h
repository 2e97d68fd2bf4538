#pragma once

#include <functional>

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// Shows the in-game message, the notifications reminder and the
// maximize-earnings screen on their day intervals, then the registered
// awaitable messages one after the other.
class InGameMessageController : public Singleton<InGameMessageController> {
public:
    // The in-game message when it is due; the completion runs when it is done.
    virtual void CheckInGameMessage(std::function<void()> onComplete);
    // The remote in-game message now; the completion runs when it is closed.
    virtual void ShowInGameMessage(std::function<void()> onComplete);
    // The awaitable messages one after the other; the completion runs after the last.
    virtual void CheckMessagesOnFocus(std::function<void()> onComplete);
};

}  // namespace trelvik
