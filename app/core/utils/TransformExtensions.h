#pragma once

#include <vector>

#include "engine/scene/SceneObject.h"

namespace trelvik {

// Operations on a scene object's subtree.
struct TransformExtensions {
    // Every descendant, depth first, each child before its own children,
    // appended to `list`.
    static void GetAllChildren(const engine::SceneObject& parent, std::vector<engine::SceneObject*>& list);
    // The same as a new list.
    static std::vector<engine::SceneObject*> GetAllChildren(const engine::SceneObject& parent);

    // Destroys every descendant at the end of the frame (never at once, so a
    // caller iterating the children is not disturbed). The parent stays.
    static void DestroyChildren(engine::SceneObject& parent);
};

}  // namespace trelvik
