#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::BeginFrame() {
    back_ = queuedBack_;
    anyKey_ = queuedAnyKey_;
    touchCount_ = std::max(queuedTouches_, heldTouches_);
    firstTouch_.reset();
    if (!queuedFirstTouches_.empty()) {
        firstTouch_ = queuedFirstTouches_.front();
        queuedFirstTouches_.pop_front();
        touchCount_ = std::max(touchCount_, 1);
    }
    queuedBack_ = false;
    queuedAnyKey_ = false;
    queuedTouches_ = 0;
}

void Input::EndFrame() {
    back_ = false;
    anyKey_ = false;
    touchCount_ = heldTouches_;
    firstTouch_.reset();
}

}  // namespace engine
