#pragma once

namespace trelvik {

// A balance counter that slides into view (the tasks screen's): the reward
// queue lets it finish sliding before coins fly to it, and tells it when a
// batch starts so it can slide in.
class ISlidingBalanceView {
public:
    virtual ~ISlidingBalanceView() = default;
    virtual bool IsActivated() const = 0;
    virtual bool IsSliding() const = 0;
};

}  // namespace trelvik
