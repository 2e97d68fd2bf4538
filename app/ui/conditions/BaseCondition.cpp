/*
 * Passes derived conditions' change notices to ActionExtensions::Fire.
 */
#include "app/ui/conditions/BaseCondition.h"

#include "app/core/lifecycle/ActionExtensions.h"

namespace trelvik {

void BaseCondition::RaiseChanged() {
    ActionExtensions::Fire(OnChanged);
}

}  // namespace trelvik
