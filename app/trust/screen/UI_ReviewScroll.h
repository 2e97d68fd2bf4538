#pragma once

#include <functional>
#include <vector>

#include "app/core/utils/ComponentPool.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace trelvik {

class UI_Review;

// The endless review carousel: five cards in a row with the current review
// in the middle and two neighbours on each side, the reviews wrapping round.
// A horizontal drag of at least the threshold moves one review on (to the
// left: the next, to the right: the previous); a shorter one snaps back. A
// move shifts the row by one slot at once, refills the card that fell off
// one end and puts it at the other, then slides the row back to the centre,
// so the user sees the cards glide by one place.
class UI_ReviewScroll : public engine::Component, public engine::IBeginDragHandler, public engine::IEndDragHandler {
public:
    static constexpr int kSlotCount = 5;

    // ---- designer data
    engine::Ref<engine::ScrollRect> _scrollRect;
    // Builds one card under the given parent.
    ComponentPool<UI_Review>::Template _cardTemplate;
    float _dragThresholdPixels = 100;
    float _slotWidthFallback = 650;
    float _snapDuration = 0.22f;
    engine::Ease _snapEase = engine::Ease::OutCubic;
    // Lays the cards out whenever the carousel is switched on; off, its
    // screen calls Arrange when it opens.
    bool _arrangeOnEnable = true;

    // Fills the five slots round review 0 (logs and stays empty without
    // reviews); Clear returns the cards to the pool.
    void Arrange();
    void Clear();

    void MoveToNext();
    void MoveToPrevious();
    void PreArrangeForNext() { Shift(+1); }
    void PreArrangeForPrevious() { Shift(-1); }
    void SnapBackToCenter();

    void OnBeginDrag(const engine::PointerEventData& data) override;
    void OnEndDrag(const engine::PointerEventData& data) override;

    // The review index each slot shows, left to right.
    std::vector<int> SlotReviews() const;
    int CenterIndex() const { return _centerIndex; }
    float SlotWidth() const { return _slotWidth; }
    bool IsSnapping() const { return _snap.IsPlaying(); }
    const std::vector<UI_Review*>& Slots() const { return _slots; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int Wrap(int index) const;
    int ReviewCount() const;
    void Shift(int direction);
    void Renumber();
    void Rebuild();
    void StopSnap();
    void ReleaseSlots();
    engine::SceneObject* Content() const;
    void SetContentX(float x);

    ComponentPool<UI_Review> _pool;
    engine::Ref<engine::HorizontalLayoutGroup> _layout;
    std::vector<UI_Review*> _slots;
    std::vector<int> _slotReviews;
    int _centerIndex = 0;
    float _slotWidth = 0;
    bool _dragNoted = false;
    engine::Vector2 _dragStart;
    engine::Tween _snap;
};

}  // namespace trelvik
