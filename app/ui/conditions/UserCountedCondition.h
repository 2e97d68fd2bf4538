#pragma once

#include "app/ui/conditions/BaseCondition.h"

namespace trelvik {

// A condition that watches its sources once however many users hold it: the
// first Init subscribes, the last Destroy unsubscribes, the calls between
// only count. A Destroy with no user left does nothing.
class UserCountedCondition : public BaseCondition {
public:
    void Init() final;
    void Destroy() final;

    // The users that called Init and not yet Destroy.
    int InitCount() const { return _initCount; }

protected:
    virtual void SubscribeSources() = 0;
    virtual void UnsubscribeSources() = 0;

private:
    int _initCount = 0;
};

}  // namespace trelvik
