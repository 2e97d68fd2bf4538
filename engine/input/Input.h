#pragma once

#include <deque>
#include <optional>

#include "engine/scene/RectTransform.h"

namespace engine {

// Where a touch is in its life, as the phone reports it each frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen during a frame, in screen units.
struct TouchPoint {
    Vector2 position{};
    TouchPhase phase = TouchPhase::Began;
};

// The device's input as the app reads it each frame. The runner and tests
// drive it: what they press is seen during the next frame.
class Input {
public:
    bool BackKeyPressed() const { return back_; }
    bool AnyKey() const { return anyKey_ || back_; }
    int TouchCount() const { return touchCount_; }
    // Any key, back key or touch seen this frame.
    bool AnyInput() const { return AnyKey() || touchCount_ > 0; }
    // The first finger this frame with its position and phase; none when no
    // queued touch is seen this frame (a plain tap carries no position).
    const std::optional<engine::TouchPoint>& FirstTouch() const { return firstTouch_; }

    void PressBack() { queuedBack_ = true; }
    void PressAnyKey() { queuedAnyKey_ = true; }
    // A tap: one touch during the next frame.
    void Touch() { queuedTouches_ = 1; }
    void SetTouchCount(int count) { heldTouches_ = count; }
    // The first finger of a later frame: queued touches are seen one a frame,
    // in the order queued (a drag queues its start, then its moves).
    void QueueTouch(engine::TouchPoint touch) { queuedFirstTouches_.push_back(touch); }
    bool HasQueuedTouches() const { return !queuedFirstTouches_.empty(); }

    // Called by the world at the start and end of each frame.
    void BeginFrame();
    void EndFrame();

private:
    bool back_ = false;
    bool anyKey_ = false;
    int touchCount_ = 0;
    std::optional<engine::TouchPoint> firstTouch_;
    bool queuedBack_ = false;
    bool queuedAnyKey_ = false;
    int queuedTouches_ = 0;
    int heldTouches_ = 0;
    std::deque<engine::TouchPoint> queuedFirstTouches_;
};

}  // namespace engine
