/*
 * Runs the template inside World::Build and returns the root it made.
 */
#include "engine/ui/Node.h"

namespace engine {

Node* Instantiate(World& world, const Template& build, Node* parent) {
    Node* made = nullptr;
    world.Build([&] { made = build(parent); });
    return made;
}

}  // namespace engine
