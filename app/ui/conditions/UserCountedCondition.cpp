/*
 * Reports to the sources just the steps 0 to 1 and 1 to 0: two users give counts 1, 2, 1, 0, with
 * one subscribe and one unsubscribe.
 */
#include "app/ui/conditions/UserCountedCondition.h"

namespace trelvik {

void UserCountedCondition::Init() {
    if (++_initCount > 1) return;
    SubscribeSources();
}

void UserCountedCondition::Destroy() {
    // A count below zero would let two later Inits in a row both subscribe.
    if (_initCount == 0) return;
    if (--_initCount >= 1) return;
    UnsubscribeSources();
}

}  // namespace trelvik
