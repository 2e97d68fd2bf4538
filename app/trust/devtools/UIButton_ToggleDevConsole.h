#pragma once

#include "app/ui/elements/ButtonElement.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Node.h"

namespace trelvik {

// Switches the developer console (the object named "Canvas-DEV_CONSOLE")
// on and off. The first such button to start switches it off, once per run.
class UIButton_ToggleDevConsole : public ButtonElement {
public:
    static constexpr const char* kConsoleName = "Canvas-DEV_CONSOLE";

    static bool IsConsoleOn();
    static void SwitchConsole(bool on);
    // A new run (and each test) looks the console up again.
    static void ResetForNewRun();

protected:
    void Start() override;
    void OnButtonClick() override;

private:
    static inline engine::Ref<engine::Node> console;
    static inline bool _startCalled = false;
};

}  // namespace trelvik
