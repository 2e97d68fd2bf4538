#pragma once

#include <functional>

#include "engine/routines/Routine.h"

namespace trelvik {

// A routine that notes the scheduler's game time when it starts and then,
// at once and once every frame, ends as soon as the condition holds; once
// more than `timeoutSeconds` have passed since the start it raises onTimeout
// (when set) and ends. The condition is tested before the time, so a
// condition that holds in the frame of the time-out wins.
engine::Routine WaitUntilOrTimeout(std::function<bool()> condition, float timeoutSeconds,
                                   std::function<void()> onTimeout = {});

}  // namespace trelvik
