#pragma once

#include <vector>

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/core/utils/ComponentPool.h"
#include "app/ui/widgets/ISegmentedProgressBar.h"
#include "app/ui/widgets/UI_FilledSegment.h"
#include "engine/scene/SceneObject.h"

namespace trelvik {

// A progress bar of `total` pooled segments, the first `progress` filled.
class UI_SegmentProgress : public ComplexComponent, public ISegmentedProgressBar {
public:
    // ---- designer data
    ComponentPool<UI_FilledSegment>::Template _segmentTemplate;
    engine::SceneObject* _target = nullptr;
    // A progress to show from the start (applied when total > 0).
    int _progress = 0;
    int _total = 0;

    void SetProgress(int progress, int total) override;
    engine::Routine AnimateFill(int from, int to) override;
    void FillSegment(int index) override;
    engine::Vector2 GetSegmentPosition(int index) const override;

    const std::vector<UI_FilledSegment*>& Segments() const { return _usedSegments; }
    // Segments made so far, in use or free.
    std::size_t PooledSegments() const { return _usedSegments.size() + _segmentPool.FreeCount(); }

protected:
    void Awake() override;

private:
    bool IsValid(int index) const { return index >= 0 && index < static_cast<int>(_usedSegments.size()); }

    ComponentPool<UI_FilledSegment> _segmentPool;
    std::vector<UI_FilledSegment*> _usedSegments;
    bool _initialized = false;
};

}  // namespace trelvik
