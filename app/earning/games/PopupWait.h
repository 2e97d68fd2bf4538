#pragma once

#include <functional>
#include <memory>

namespace trelvik {

class UIStateBase;

// The end of the wait for a popup a message has opened: its close handler
// has set the flag, or the popup's state is not the active one (it never
// opened, or something else replaced it), so a message never holds the
// message runner forever. Checked from the frame after the opening on:
//
//   auto over = PopupWait::ClosedOrGone(closed, state);
//   co_await engine::NextFrame();
//   co_await engine::WaitUntil(over);
struct PopupWait {
    static std::function<bool()> ClosedOrGone(std::shared_ptr<bool> closed, const UIStateBase* state);
};

}  // namespace trelvik
