/*
 * Shows an endless row of reviews with a small fixed set of pooled cards. Arrange fills the slots
 * around _centerIndex, and Shift then moves one card from one end to the other, gives it the next
 * review and offsets the content so that nothing jumps. SnapBackToCenter glides the content back
 * to x = 0, its resting place. The card list and the review index list run in parallel and must
 * change together.
 */
#include "app/trust/screen/UI_ReviewScroll.h"

#include <cmath>

#include "app/core/logging/ChannelLoggers.h"
#include "app/trust/TrustSystem.h"
#include "app/trust/screen/UI_Review.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutRebuilder.h"

namespace trelvik {

void UI_ReviewScroll::Awake() {
    // Only this component moves the row.
    if (auto* scroll = _scrollRect.Get()) {
        scroll->horizontal = true;
        scroll->vertical = false;
        scroll->inertia = false;
        scroll->StopMovement();
    }
    engine::SceneObject* content = Content();
    if (content) _layout = engine::RefTo(content->GetComponent<engine::HorizontalLayoutGroup>());
    if (_cardTemplate && content) {
        // The pool is configured before Initialize, and without a template or content it is not
        // set up at all.
        _pool.SetTemplate(_cardTemplate).SetParent(content).SetToggleActive(true);
        _pool.SetAmount(kSlotCount);
        _pool.SetResetElementsWhenInstantiated(true);
        _pool.Initialize();
    }
}

engine::SceneObject* UI_ReviewScroll::Content() const {
    auto* scroll = _scrollRect.Get();
    return scroll ? scroll->Content() : nullptr;
}

int UI_ReviewScroll::ReviewCount() const {
    auto* trust = TrustSystem::Instance();
    return trust ? static_cast<int>(trust->GetReviews().size()) : 0;
}

// Maps an index onto the reviews in a circle: with 10 reviews, -2 becomes 8 and 10 becomes 0. The
// correction is needed because % keeps the sign in C++. Without reviews it gives 0, which is no
// valid index, so callers check for an empty list first.
int UI_ReviewScroll::Wrap(int index) const {
    const int count = ReviewCount();
    if (count <= 0) return 0;
    const int wrapped = index % count;
    return wrapped < 0 ? wrapped + count : wrapped;
}

void UI_ReviewScroll::SetContentX(float x) {
    if (auto* content = Content()) content->Rect().anchoredPosition.x = x;
}

void UI_ReviewScroll::OnEnable() {
    if (_arrangeOnEnable) Arrange();
}

void UI_ReviewScroll::Arrange() {
    auto* trust = TrustSystem::Instance();
    // Leaves before anything is released, so cards already in the row stay as they are.
    if (!trust || trust->GetReviews().empty()) {
        TrustSystemLogger::Log([] { return std::string("No reviews available in TrustSystem!"); },
                               LogSeverity::Warning);
        return;
    }
    const auto& reviews = trust->GetReviews();
    StopSnap();
    ReleaseSlots();
    _centerIndex = 0;
    for (int k = 0; k < kSlotCount; ++k) {
        UI_Review* card = _pool.Get();
        if (!card) break;
        // The slot at k = 2 holds the center. With 10 reviews the row starts 8, 9, 0, 1, 2; with
        // only 3 it repeats them as 1, 2, 0, 1, 2.
        const int review = Wrap(_centerIndex + k - 2);
        card->SetData(reviews[review], true);
        card->Object().SetSiblingIndex(k);
        _slots.push_back(card);
        _slotReviews.push_back(review);
    }
    // The layout is brought up to date before the card's width is read from it.
    Rebuild();
    const float spacing = _layout ? _layout->spacing : 0;
    const float cardWidth = _slots.empty() ? 0 : _slots.front()->Object().Rect().sizeDelta.x;
    // One step is a card plus the gap after it: a width of 300 and a spacing of 20 give 320.
    float width = cardWidth > 0 ? cardWidth + spacing : _slotWidthFallback - spacing;
    if (width <= 0.01f) width = _slotWidthFallback;
    _slotWidth = width;
    SetContentX(0);
}

void UI_ReviewScroll::OnDisable() { Clear(); }

void UI_ReviewScroll::Clear() {
    StopSnap();
    ReleaseSlots();
    _dragNoted = false;
}

void UI_ReviewScroll::ReleaseSlots() {
    // Destroyed cards are dropped from the list without going back to the pool.
    for (UI_Review* card : _slots)
        if (card && !card->IsDestroyed()) _pool.Release(card);
    _slots.clear();
    _slotReviews.clear();
}

void UI_ReviewScroll::StopSnap() {
    if (_snap.IsActive()) _snap.Kill();
    _snap = {};
}

void UI_ReviewScroll::Renumber() {
    for (int k = 0; k < static_cast<int>(_slots.size()); ++k) _slots[k]->Object().SetSiblingIndex(k);
}

void UI_ReviewScroll::Rebuild() {
    if (auto* content = Content()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

// Takes +1 for the next review or -1 for the previous one.
void UI_ReviewScroll::Shift(int direction) {
    auto* trust = TrustSystem::Instance();
    if (_slots.empty() || !trust || trust->GetReviews().empty()) return;
    // Moving a card to the other end shifts the rest by one slot in the layout, and this offset
    // cancels that on screen. With a slot of 320 and the row dragged to -100, a step forward gives
    // 220, and the snap then glides from there to 0.
    if (auto* content = Content()) content->Rect().anchoredPosition.x += _slotWidth * static_cast<float>(direction);
    _centerIndex = Wrap(_centerIndex + direction);
    // The card that changes ends lands two places from the new center: going forward from 0 to 1
    // it takes review 3.
    const int review = Wrap(_centerIndex + 2 * direction);
    if (direction > 0) {
        UI_Review* card = _slots.front();
        _slots.erase(_slots.begin());
        _slotReviews.erase(_slotReviews.begin());
        // Set without animation, so the reused card is complete and takes taps at once.
        card->SetData(trust->GetReviews()[review], false);
        _slots.push_back(card);
        _slotReviews.push_back(review);
    } else {
        UI_Review* card = _slots.back();
        _slots.pop_back();
        _slotReviews.pop_back();
        card->SetData(trust->GetReviews()[review], false);
        _slots.insert(_slots.begin(), card);
        _slotReviews.insert(_slotReviews.begin(), review);
    }
    // The layout orders cards by sibling index, so the indices must follow the list before the
    // rebuild.
    Renumber();
    Rebuild();
}

void UI_ReviewScroll::SnapBackToCenter() {
    // An older snap would go on driving the same x alongside the new one.
    StopSnap();
    engine::SceneObject* content = Content();
    if (!content) return;
    _snap = engine::Tweens::AnchorPosX(*content, 0, _snapDuration).SetEase(_snapEase);
}

void UI_ReviewScroll::MoveToNext() {
    Shift(+1);
    SnapBackToCenter();
}

void UI_ReviewScroll::MoveToPrevious() {
    Shift(-1);
    SnapBackToCenter();
}

void UI_ReviewScroll::OnBeginDrag(const engine::PointerEventData& data) {
    // A drag that begins during a snap is not noted, so its end is ignored as well.
    if (IsSnapping()) return;
    _dragNoted = true;
    _dragStart = data.position;
}

void UI_ReviewScroll::OnEndDrag(const engine::PointerEventData& data) {
    if (!_dragNoted || IsSnapping()) return;
    _dragNoted = false;
    const float distance = data.position.x - _dragStart.x;
    // A drag moves one card at most, however long it is. From x = 500 to 400 the distance is -100,
    // which goes to the next review if the threshold is 100 or less; a shorter drag just snaps
    // back.
    if (std::fabs(distance) >= _dragThresholdPixels) Shift(distance < 0 ? +1 : -1);
    SnapBackToCenter();
}

std::vector<int> UI_ReviewScroll::SlotReviews() const { return _slotReviews; }

}  // namespace trelvik
