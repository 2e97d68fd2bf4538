#pragma once

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// The rewards waiting to fly into the balance. Only what the backend client
// calls is here yet; the coin ledger fills it in.
class PendingRewardsQueue : public Singleton<PendingRewardsQueue> {
public:
    // Drops every queued reward; called when a new active period starts.
    virtual void ClearQueue() {}
};

}  // namespace trelvik
