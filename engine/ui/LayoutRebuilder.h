#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Node.h"

namespace engine {

class World;

// Runs the layout pass of one world: every enabled layout controller (layout
// groups, size fitters, the app's own) on an active node, parents first, the
// ones that size their own node before the ones that place children,
// horizontal pass then vertical pass. The pass runs once a frame (a frame pump,
// after the routines and tweens of the frame) and before every tap and screen
// text, so what is hit and shown is always laid out.
class LayoutRebuilder {
public:
    explicit LayoutRebuilder(World& world);
    ~LayoutRebuilder();
    LayoutRebuilder(const LayoutRebuilder&) = delete;
    LayoutRebuilder& operator=(const LayoutRebuilder&) = delete;

    static LayoutRebuilder& Of(World& world);

    // Controllers register while enabled.
    void Register(Component& controller);
    void Unregister(Component& controller);

    void RebuildAll();
    // The layout of the node's subtree, now.
    static void ForceRebuildLayoutImmediate(Node& root);
    // Asks for the layout of the node in this frame's pass (every pass lays out
    // everything, so this only documents the intent at the call site).
    static void MarkLayoutForRebuild(Node& node);
    // The tween manager runs the frame's pass right after the frame's tweens
    // from then on (so layouts see them), in place of this service's own pump.
    void RunFromTweens() { drivenByTweens_ = true; }

private:
    void Rebuild(const Node* root);

    World& world_;
    int pump_ = 0;
    bool running_ = false;
    bool drivenByTweens_ = false;
    std::vector<Ref<Component>> controllers_;
};

}  // namespace engine
