/*
 * Builds the condition that ends a message's wait for its popup.
 */
#include "app/earning/games/PopupWait.h"

#include "app/ui/TR_UISystem.h"

namespace trelvik {

std::function<bool()> PopupWait::ClosedOrGone(std::shared_ptr<bool> closed, const UIStateBase* state) {
    return [closed = std::move(closed), state] {
        auto* ui = TR_UISystem::Instance();
        // The state is only compared, never dereferenced.
        return *closed || !ui || ui->ActiveState() != state;
    };
}

}  // namespace trelvik
