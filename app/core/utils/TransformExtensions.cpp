/*
 * Flattens a scene object's subtree into a list with an explicit stack, and destroys the
 * descendants from such a list.
 */
#include "app/core/utils/TransformExtensions.h"

#include "engine/scene/World.h"

namespace trelvik {

void TransformExtensions::GetAllChildren(const engine::SceneObject& parent,
                                         std::vector<engine::SceneObject*>& list) {
    // An explicit stack, so a deep tree costs no recursion.
    std::vector<engine::SceneObject*> pending(parent.Children().rbegin(), parent.Children().rend());
    // Children are pushed in reverse so that the first is popped first. With children A and B, and
    // A1 under A, the stack goes [B, A], [B, A1], [B], which lists A, A1, B.
    while (!pending.empty()) {
        engine::SceneObject* node = pending.back();
        pending.pop_back();
        list.push_back(node);
        pending.insert(pending.end(), node->Children().rbegin(), node->Children().rend());
    }
}

std::vector<engine::SceneObject*> TransformExtensions::GetAllChildren(const engine::SceneObject& parent) {
    std::vector<engine::SceneObject*> list;
    GetAllChildren(parent, list);
    return list;
}

void TransformExtensions::DestroyChildren(engine::SceneObject& parent) {
    engine::World& world = parent.GetWorld();
    // The loop runs over a finished list, not over the live child lists.
    for (engine::SceneObject* node : GetAllChildren(parent)) world.Destroy(node);
}

}  // namespace trelvik
