#pragma once

namespace trelvik {

// The tasks feature's reward animation sequence. Only its running mark is
// here yet: while it is set, the backend coins detector holds back the
// balance increases it sees, and the sequence's closing steps hand them back.
class TasksAnimationsMessage {
public:
    static bool IsAnimationInProgress() { return _isAnimationInProgress; }
    // The sequence starts.
    static void BeginAnimation() { _isAnimationInProgress = true; }
    // The sequence's closing steps, however it ended: the mark is cleared and
    // the increases held back meanwhile are processed.
    static void EndAnimation();

private:
    static inline bool _isAnimationInProgress = false;
};

}  // namespace trelvik
