#pragma once

// A simulated user of the app's own consent screens for tests that boot the
// app: once a frame, while the terms screen or the deny-confirmation screen
// is open (its opening over), it presses accept, or reject on the terms
// screen and the confirm-denial button on the deny-confirmation screen, once
// each time such a screen opens. A button that is hidden is not pressed.

#include "engine/scene/World.h"

namespace trelvik::testing {

class ConsentScreensUser {
public:
    ConsentScreensUser(engine::World& world, bool accept);
    ~ConsentScreensUser();
    ConsentScreensUser(const ConsentScreensUser&) = delete;
    ConsentScreensUser& operator=(const ConsentScreensUser&) = delete;

    // How many buttons it pressed.
    int Presses() const { return presses_; }

private:
    void Answer();

    engine::World& world_;
    bool accept_;
    int pump_ = 0;
    int presses_ = 0;
    // The state answered, until another state opens.
    const void* answered_ = nullptr;
};

}  // namespace trelvik::testing
