/*
 * Finds the developer console and shows or hides it for all toggle buttons, which share the found
 * node and the start flag through static members. Start does the lookup and the first switch-off.
 * A tap then flips whatever IsConsoleOn reads from the canvas, so no separate on/off state has to
 * be kept in step.
 */
#include "app/trust/devtools/UIButton_ToggleDevConsole.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace trelvik {

void UIButton_ToggleDevConsole::ResetForNewRun() {
    console = {};
    _startCalled = false;
}

void UIButton_ToggleDevConsole::Start() {
    ButtonElement::Start();
    if (!console) _startCalled = false;  // the console of an earlier world is gone
    if (_startCalled) return;
    _startCalled = true;
    // Inactive objects are searched too, since the console may be inactive in the scene.
    if (auto* node = GetWorld().FindObject(kConsoleName, /*includeInactive=*/true)) console = node->SelfRef();
    SwitchConsole(false);
}

bool UIButton_ToggleDevConsole::IsConsoleOn() {
    auto* canvas = console ? console->GetComponent<engine::Canvas>() : nullptr;
    // A console that is not found or has no canvas counts as off.
    return canvas && canvas->Enabled();
}

void UIButton_ToggleDevConsole::SwitchConsole(bool on) {
    if (!console) return;
    auto* canvas = console->GetComponent<engine::Canvas>();
    auto* raycaster = console->GetComponent<engine::GraphicRaycaster>();
    // Only the canvas, the raycaster and the first child are switched; the console's own node
    // keeps its active state.
    engine::Node* firstChild = console->Children().empty() ? nullptr : console->Children().front();
    if (on) {
        if (firstChild) firstChild->SetActive(true);
        if (canvas) canvas->SetEnabled(true);
        if (raycaster) raycaster->SetEnabled(true);
    } else {
        if (canvas) canvas->SetEnabled(false);
        if (raycaster) raycaster->SetEnabled(false);
        if (firstChild) firstChild->SetActive(false);
    }
}

void UIButton_ToggleDevConsole::OnButtonClick() { SwitchConsole(!IsConsoleOn()); }

}  // namespace trelvik
