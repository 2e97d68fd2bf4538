#pragma once

#include <functional>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

// A UI node is the scene object itself: name, parent, ordered children, active
// flag, its rectangle (Rect()) and its components.
using Node = SceneObject;

// A template (prefab): builds a subtree under the parent, wires its components
// and returns the subtree's root. Nothing is cloned; every instance is built
// afresh, and its root is named as the template's own root.
using Template = std::function<Node*(Node* parent)>;

// Builds an instance of the template under the parent (or at the root of the
// active scene). The creation calls of the new components run once the whole
// subtree exists, parents first; an inactive parent defers them to its
// activation.
Node* Instantiate(World& world, const Template& build, Node* parent = nullptr);

}  // namespace engine
