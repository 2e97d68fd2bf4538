#pragma once

#include "app/ui/elements/ButtonElement.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Node.h"

namespace trelvik {

// The hidden spot that opens the debug menu: five presses, each within
// kResetSeconds of the one before. Only on test devices and in development
// builds (GamesManagerSystem::IsQADevice); elsewhere presses do nothing.
class DebugMenu_OpenButton : public ButtonElement {
public:
    static constexpr int _ClicksToOpen = 5;
    static constexpr double kResetSeconds = 0.5;

    // ---- designer data
    engine::Ref<engine::Node> _content;

    int CurrentClicks() const { return _currentClicks; }

protected:
    void OnButtonClick() override;

private:
    int _currentClicks = 0;
    engine::RoutineHandle _pendingReset{};
};

}  // namespace trelvik
