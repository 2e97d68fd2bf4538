/*
 * Keeps one pooled segment per unit of the total and fills those below the progress. Values set
 * before Awake are only stored, then applied once the pool is ready. The fill animation works on
 * segments already laid out, so SetProgress has to come first.
 */
#include "app/ui/widgets/UI_SegmentProgress.h"

#include <algorithm>

#include "engine/ui/RectUtility.h"

namespace trelvik {

void UI_SegmentProgress::Awake() {
    ComplexComponent::Awake();
    _segmentPool.SetTemplate(_segmentTemplate).SetParent(_target).SetToggleActive(true);
    _segmentPool.SetResetElementsWhenInstantiated(true).SetAmount(3);
    _segmentPool.Initialize();
    _initialized = true;
    if (_total > 0) SetProgress(_progress, _total);
}

void UI_SegmentProgress::SetProgress(int progress, int total) {
    _progress = progress;
    _total = total;
    if (!_initialized) return;
    // A negative total counts as zero and releases them all; going from 5 to 3 releases the last
    // two.
    const std::size_t wanted = static_cast<std::size_t>(std::max(total, 0));
    while (_usedSegments.size() > wanted) {
        _segmentPool.Release(_usedSegments.back());
        _usedSegments.pop_back();
    }
    while (_usedSegments.size() < wanted) _usedSegments.push_back(_segmentPool.Get());
    for (std::size_t i = 0; i < _usedSegments.size(); ++i) {
        UI_FilledSegment* segment = _usedSegments[i];
        if (static_cast<int>(i) < progress)
            segment->SetFilled();
        else
            segment->SetEmpty();
        segment->Object().SetSiblingIndex(static_cast<int>(i));
    }
}

engine::Routine UI_SegmentProgress::AnimateFill(int from, int to) {
    // The end is exclusive and capped at the segments in use: from 2 to 9 with 5 segments plays 2,
    // 3 and 4, one after another.
    for (int i = from; i < std::min(to, static_cast<int>(_usedSegments.size())); ++i) {
        if (i < 0) continue;
        engine::Ref<UI_FilledSegment> segment = engine::RefTo(_usedSegments[static_cast<std::size_t>(i)]);
        co_await segment->AnimateFill();
        // The segment may go away while the routine is suspended, so the ref is tested after each
        // await before it is used again.
        if (!segment) co_return;
        co_await segment->AnimateHighlight();
        if (!segment) co_return;
        segment->SetFilled();
    }
}

void UI_SegmentProgress::FillSegment(int index) {
    if (IsValid(index)) _usedSegments[static_cast<std::size_t>(index)]->SetFilled();
}

engine::Vector2 UI_SegmentProgress::GetSegmentPosition(int index) const {
    if (!IsValid(index)) return {};
    return engine::RectUtility::TransformPoint(_usedSegments[static_cast<std::size_t>(index)]->Object(), {0, 0});
}

}  // namespace trelvik
