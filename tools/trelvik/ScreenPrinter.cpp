/*
 * A frame pump polls the active UI state and writes the screen as text after it changes. A change
 * only arms a pending print; a later frame carries it out. Flush forces out one still waiting.
 */
#include "tools/trelvik/ScreenPrinter.h"

#include "app/ui/TR_UISystem.h"
#include "app/ui/states/UIStateBase.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/ScreenText.h"

namespace trelvik::tools {

ScreenPrinter::ScreenPrinter(engine::World& world, std::ostream& out) : world_(world), out_(out) {
    pump_ = world_.AddFramePump([this] { Check(); });
}

// The pump's callback captures this, so it must not outlive the printer.
ScreenPrinter::~ScreenPrinter() {
    world_.RemoveFramePump(pump_);
}

std::string ScreenPrinter::Header() {
    auto* system = TR_UISystem::Instance();
    auto* active = system ? system->ActiveState() : nullptr;
    return active ? active->Name() : std::string("(no state)");
}

void ScreenPrinter::Check() {
    auto* system = TR_UISystem::Instance();
    const UIStateBase* active = system ? system->ActiveState() : nullptr;
    if (active != last_) {
        if (pending_) Print();
        last_ = active;
        pending_ = active != nullptr;
        changedAt_ = world_.Time();
        return;
    }
    if (!pending_) return;
    auto* tweens = world_.FindService<engine::TweenManager>();
    bool settled = !tweens || tweens->ActiveCount() == 0;
    // The time limit lets a screen whose tweens never end still print.
    if (settled || world_.Time() - changedAt_ >= kSettleSeconds) Print();
}

// Does nothing once the latest change has been printed.
void ScreenPrinter::Flush() {
    if (pending_) Print();
}

void ScreenPrinter::Print() {
    pending_ = false;
    out_ << engine::ScreenText::Render(world_, Header()) << std::flush;
}

}  // namespace trelvik::tools
