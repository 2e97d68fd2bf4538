#pragma once

#include "engine/routines/Routine.h"
#include "engine/ui/Geometry.h"

namespace trelvik {

// A progress bar made of segments, one a step.
class ISegmentedProgressBar {
public:
    virtual ~ISegmentedProgressBar() = default;
    virtual void SetProgress(int progress, int total) = 0;
    // Fills the segments from `from` up to (not including) `to`, one after the other.
    virtual engine::Routine AnimateFill(int from, int to) = 0;
    virtual void FillSegment(int index) = 0;
    // The segment's position in world space; the zero vector for an invalid index.
    virtual engine::Vector2 GetSegmentPosition(int index) const = 0;
};

}  // namespace trelvik
