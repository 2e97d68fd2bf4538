#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Node.h"

namespace engine {

// The fields of a rectangle that a layout component may drive, one bit each.
enum class DrivenTransformProperties : std::uint32_t {
    None = 0,
    AnchoredPositionX = 1u << 0,
    AnchoredPositionY = 1u << 1,
    AnchorMinX = 1u << 2,
    AnchorMinY = 1u << 3,
    AnchorMaxX = 1u << 4,
    AnchorMaxY = 1u << 5,
    SizeDeltaX = 1u << 6,
    SizeDeltaY = 1u << 7,
    PivotX = 1u << 8,
    PivotY = 1u << 9,
    ScaleX = 1u << 10,
    ScaleY = 1u << 11,
};

constexpr DrivenTransformProperties operator|(DrivenTransformProperties a, DrivenTransformProperties b) {
    return static_cast<DrivenTransformProperties>(static_cast<std::uint32_t>(a) |
                                                  static_cast<std::uint32_t>(b));
}
constexpr DrivenTransformProperties operator&(DrivenTransformProperties a, DrivenTransformProperties b) {
    return static_cast<DrivenTransformProperties>(static_cast<std::uint32_t>(a) &
                                                  static_cast<std::uint32_t>(b));
}
constexpr bool Any(DrivenTransformProperties p) {
    return p != DrivenTransformProperties::None;
}

// Notes which rectangle fields a component drives (sets itself on every
// layout pass, so a value set from outside does not last), until it releases
// them with Clear. A layout component owns one and clears it when it stops
// driving (disabled, or before it drives again); destroying the tracker
// clears it too. What is driven of a node is the union over the live
// trackers that name it.
class DrivenRectTransformTracker {
public:
    DrivenRectTransformTracker() = default;
    ~DrivenRectTransformTracker();
    DrivenRectTransformTracker(const DrivenRectTransformTracker&) = delete;
    DrivenRectTransformTracker& operator=(const DrivenRectTransformTracker&) = delete;

    // Notes that the driver drives these fields of the node.
    void Add(const Component& driver, Node& node, DrivenTransformProperties properties);
    // Releases every field this tracker noted.
    void Clear();
    bool IsEmpty() const { return entries_.empty(); }

    // The fields of the node that some live tracker drives.
    static DrivenTransformProperties DrivenProperties(const Node& node);
    // Whether the component drives any field of the node.
    static bool IsDrivenBy(const Node& node, const Component& driver);

private:
    struct Entry {
        Ref<SceneObject> node;
        Ref<const Component> driver;
        DrivenTransformProperties properties = DrivenTransformProperties::None;
    };
    static std::vector<const DrivenRectTransformTracker*>& Live();

    std::vector<Entry> entries_;
};

}  // namespace engine
