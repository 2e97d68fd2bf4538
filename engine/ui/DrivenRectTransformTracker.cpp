/*
 * Keeps one shared list of the trackers that hold entries and answers queries by scanning it. A
 * tracker joins the list with its first entry and leaves it on Clear, so it is listed exactly once
 * while it has entries.
 */
#include "engine/ui/DrivenRectTransformTracker.h"

#include <algorithm>

namespace engine {

std::vector<const DrivenRectTransformTracker*>& DrivenRectTransformTracker::Live() {
    static std::vector<const DrivenRectTransformTracker*> live;
    return live;
}

DrivenRectTransformTracker::~DrivenRectTransformTracker() {
    // The shared list holds raw pointers, so a tracker must leave it before its memory goes.
    Clear();
}

void DrivenRectTransformTracker::Add(const Component& driver, Node& node,
                                     DrivenTransformProperties properties) {
    if (entries_.empty()) Live().push_back(this);
    entries_.push_back({node.SelfRef(), Ref<const Component>(&driver, driver.Life()), properties});
}

void DrivenRectTransformTracker::Clear() {
    if (entries_.empty()) return;
    entries_.clear();
    std::erase(Live(), this);
}

DrivenTransformProperties DrivenRectTransformTracker::DrivenProperties(const Node& node) {
    DrivenTransformProperties driven = DrivenTransformProperties::None;
    // Bits noted by several trackers merge: AnchoredPositionX (1) with SizeDeltaX (64) gives 65.
    for (const auto* tracker : Live())
        for (const Entry& entry : tracker->entries_)
            if (entry.node.Get() == &node) driven = driven | entry.properties;
    return driven;
}

bool DrivenRectTransformTracker::IsDrivenBy(const Node& node, const Component& driver) {
    for (const auto* tracker : Live())
        for (const Entry& entry : tracker->entries_)
            if (entry.node.Get() == &node && entry.driver.Get() == &driver) return true;
    return false;
}

}  // namespace engine
