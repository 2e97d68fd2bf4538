/*
 * Holds a world's registered layout controllers and runs them in order. The frame pump and the
 * forced rebuild both end in the same function, which takes a sorted snapshot of the active
 * controllers and walks it twice, once per axis. Widths are therefore set across the whole
 * snapshot before any height is worked out.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutController.h"

namespace engine {

LayoutRebuilder::LayoutRebuilder(World& world) : world_(world) {
    pump_ = world_.AddFramePump([this] {
        if (!drivenByTweens_) RebuildAll();
    });
}

LayoutRebuilder::~LayoutRebuilder() { world_.RemoveFramePump(pump_); }

LayoutRebuilder& LayoutRebuilder::Of(World& world) { return world.GetService<LayoutRebuilder>(); }

void LayoutRebuilder::Register(Component& controller) {
    for (auto& ref : controllers_)
        if (ref.Get() == &controller) return;
    controllers_.push_back(RefTo(&controller));
}

void LayoutRebuilder::Unregister(Component& controller) {
    // Entries whose component is gone are swept out along with the given one.
    std::erase_if(controllers_, [&](const Ref<Component>& ref) { return !ref || ref.Get() == &controller; });
}

void LayoutRebuilder::RebuildAll() { Rebuild(nullptr); }

void LayoutRebuilder::ForceRebuildLayoutImmediate(Node& root) { Of(root.GetWorld()).Rebuild(&root); }

void LayoutRebuilder::MarkLayoutForRebuild(Node& /*node*/) {}

void LayoutRebuilder::Rebuild(const Node* root) {
    // A controller that asks for a rebuild from inside a pass gets nothing done; the running pass
    // simply goes on.
    if (running_) return;
    running_ = true;
    // Empty references must go first, since the loop below uses Get() without a null check.
    std::erase_if(controllers_, [](const Ref<Component>& ref) { return !ref; });
    struct Entry {
        int depth;
        int kind;  // 0: sizes its own node, 1: places children
        std::size_t order;
        Ref<Component> component;
    };
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < controllers_.size(); ++i) {
        Component* c = controllers_[i].Get();
        if (!c->IsActiveAndEnabled()) continue;
        const Node& node = c->Object();
        if (root && &node != root && !node.IsChildOf(root)) continue;
        int depth = 0;
        for (const Node* n = node.Parent(); n; n = n->Parent()) ++depth;
        auto* typed = dynamic_cast<LayoutController*>(c);
        int kind = typed && typed->PlacesChildren() ? 1 : 0;
        entries.push_back({depth, kind, i, controllers_[i]});
    }
    // A parent comes before its children because their sizes may depend on its own. Controllers
    // equal in depth and kind keep their registration order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.kind < b.kind;
    });
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& entry : entries) {
            Component* c = entry.component.Get();
            // Checked again because an earlier controller in this pass may have disabled or
            // destroyed this one.
            if (!c || !c->IsActiveAndEnabled()) continue;
            auto* controller = dynamic_cast<ILayoutController*>(c);
            if (!controller) continue;
            try {
                if (pass == 0)
                    controller->SetLayoutHorizontal();
                else
                    controller->SetLayoutVertical();
            } catch (...) {
                // A throwing controller is reported and the others still run.
                world_.ReportError("layout", std::current_exception());
            }
        }
    }
    running_ = false;
}

}  // namespace engine
