#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::BeginFrame() {
    back_ = queuedBack_;
    anyKey_ = queuedAnyKey_;
    touchCount_ = std::max(queuedTouches_, heldTouches_);
    queuedBack_ = false;
    queuedAnyKey_ = false;
    queuedTouches_ = 0;
}

void Input::EndFrame() {
    back_ = false;
    anyKey_ = false;
    touchCount_ = heldTouches_;
}

}  // namespace engine
