#pragma once

#include <functional>

#include "engine/scene/World.h"

namespace trelvik::tools {

// A simulated user of the app's own consent screens: the runner's --consent
// and the tests that boot the app. Once a frame, while the terms screen or
// the deny-confirmation screen is open and settled, it taps accept, or the
// terms screen's reject button and the deny-confirmation screen's
// confirm-denial button, once each time such a screen opens. The tap goes
// through the event system as a finger's, so a hidden or covered button is
// not tapped: that one is left to the user (the terms screen has no reject
// button outside the consent kit's flow).
class ConsentScreensUser {
public:
    // `settled` tells when an open screen may be answered; by default once
    // its opening is over (no tween runs).
    ConsentScreensUser(engine::World& world, bool accept, std::function<bool()> settled = {});
    ~ConsentScreensUser();
    ConsentScreensUser(const ConsentScreensUser&) = delete;
    ConsentScreensUser& operator=(const ConsentScreensUser&) = delete;

    // How many buttons it tapped.
    int Presses() const { return presses_; }

private:
    void Answer();

    engine::World& world_;
    bool accept_;
    std::function<bool()> settled_;
    int pump_ = 0;
    int presses_ = 0;
    // The state answered, until another state opens.
    const void* answered_ = nullptr;
};

}  // namespace trelvik::tools
