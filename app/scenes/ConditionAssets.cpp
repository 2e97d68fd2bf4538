#include "app/scenes/ConditionAssets.h"

namespace trelvik {

ConditionAssets::ConditionAssets(engine::World& /*world*/) {}

}  // namespace trelvik
