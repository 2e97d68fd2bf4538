#pragma once

namespace engine {

// The device's input as the app reads it each frame. The runner and tests
// drive it: what they press is seen during the next frame.
class Input {
public:
    bool BackKeyPressed() const { return back_; }
    bool AnyKey() const { return anyKey_ || back_; }
    int TouchCount() const { return touchCount_; }
    // Any key, back key or touch seen this frame.
    bool AnyInput() const { return AnyKey() || touchCount_ > 0; }

    void PressBack() { queuedBack_ = true; }
    void PressAnyKey() { queuedAnyKey_ = true; }
    // A tap: one touch during the next frame.
    void Touch() { queuedTouches_ = 1; }
    void SetTouchCount(int count) { heldTouches_ = count; }

    // Called by the world at the start and end of each frame.
    void BeginFrame();
    void EndFrame();

private:
    bool back_ = false;
    bool anyKey_ = false;
    int touchCount_ = 0;
    bool queuedBack_ = false;
    bool queuedAnyKey_ = false;
    int queuedTouches_ = 0;
    int heldTouches_ = 0;
};

}  // namespace engine
