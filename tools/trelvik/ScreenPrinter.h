#pragma once

#include <ostream>
#include <string>

#include "engine/scene/World.h"

namespace trelvik {
class UIStateBase;
}

namespace trelvik::tools {

// Prints a `screen:` block each time the active UI state changes, once the
// new state's transitions are over (no tween runs any more, or half a second
// has passed); a change that comes before then prints the earlier state
// first, so every state the user passes gets its block. The header names the
// active state.
class ScreenPrinter {
public:
    ScreenPrinter(engine::World& world, std::ostream& out);
    ~ScreenPrinter();
    ScreenPrinter(const ScreenPrinter&) = delete;
    ScreenPrinter& operator=(const ScreenPrinter&) = delete;

    // A change waits to be printed.
    bool Pending() const { return pending_; }
    // Prints the waiting block now.
    void Flush();
    // Game seconds since the active state last changed.
    double SecondsSinceChange() const { return world_.Time() - changedAt_; }

    // The header of every screen block: the active state's name.
    static std::string Header();

    static constexpr double kSettleSeconds = 0.5;

private:
    void Check();
    void Print();

    engine::World& world_;
    std::ostream& out_;
    int pump_ = 0;
    const UIStateBase* last_ = nullptr;
    bool pending_ = false;
    double changedAt_ = 0;
};

}  // namespace trelvik::tools
