#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Clips its subtree to its rectangle (a scroll view's viewport): parts outside
// are neither drawn nor hit by taps.
class RectMask : public Component {};

}  // namespace engine
