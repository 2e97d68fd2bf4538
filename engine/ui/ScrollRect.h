#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Node.h"

namespace engine {

// A scroll view: moves its content inside its viewport (its own rectangle
// unless one is set), never past the content's edges. A fling leaves a
// velocity that decelerates each frame; onValueChanged carries the normalised
// position (0..1 per axis; vertically 1 is the top).
class ScrollRect : public Component {
public:
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Content movement in pixels per second (y up).
    Vector2 velocity;

    Event<Vector2> onValueChanged;

    void SetContent(Node* content) { content_ = content ? content->SelfRef() : Ref<SceneObject>(); }
    Node* Content() const { return content_.Get(); }
    void SetViewport(Node* viewport) { viewport_ = viewport ? viewport->SelfRef() : Ref<SceneObject>(); }
    Node* Viewport() const { return viewport_ ? viewport_.Get() : &Object(); }

    void StopMovement() { velocity = {}; }
    // Moves the content by the given pixels (y up: a positive dy shows what lies
    // below), within its bounds; returns the movement that took place.
    Vector2 ScrollBy(Vector2 delta);
    Vector2 NormalizedPosition() const;
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

protected:
    void LateUpdate() override;

private:
    // The range of content movement from where it is now, per axis.
    void Limits(Vector2& low, Vector2& high) const;

    Ref<SceneObject> content_;
    Ref<SceneObject> viewport_;
};

}  // namespace engine
