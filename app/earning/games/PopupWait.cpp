#include "app/earning/games/PopupWait.h"

#include "app/ui/TR_UISystem.h"
#include "engine/routines/Scheduler.h"

namespace trelvik {

engine::Routine PopupWait::UntilClosed(std::shared_ptr<bool> closed, const UIStateBase* state) {
    co_await engine::NextFrame();
    co_await engine::WaitUntil([closed, state] {
        auto* ui = TR_UISystem::Instance();
        return *closed || !ui || ui->ActiveState() != state;
    });
}

}  // namespace trelvik
