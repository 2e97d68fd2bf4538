#pragma once

namespace trelvik {

// A balance counter that slides into view (the tasks screen's): the reward
// queue lets it finish sliding before coins fly to it, and tells it when a
// batch starts while it is activated but closed, so it can slide in.
class ISlidingBalanceView {
public:
    virtual ~ISlidingBalanceView() = default;
    virtual bool IsActivated() const = 0;
    virtual bool IsSliding() const = 0;
    // Slid in and still in view (not the component's enabled flag).
    virtual bool IsOpen() const = 0;
};

}  // namespace trelvik
