/*
 * Holds the chosen filter and keeps the tab bar in step with it. A tab's tap goes to SetFilter,
 * which stores the value before raising OnFilterChanged, so a listener that reads Filter() gets
 * the new one. The bar listens only between Activate and Deactivate, and draws itself once without
 * animation on activation to catch up with changes made in between.
 */
#include "app/cashout/history/UI_TransactionsController.h"

#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace trelvik {

const char* StatusOf(TransactionsFilter filter) {
    switch (filter) {
        case TransactionsFilter::Completed: return "success";
        case TransactionsFilter::InProgress: return "pending";
        case TransactionsFilter::Failed: return "failed";
    }
    return "";
}

void UI_TransactionsController::SetFilter(TransactionsFilter filter) {
    _filter = filter;
    OnFilterChanged.Raise();
}

void UI_TransactionsFilterButton::OnButtonClick() {
    if (auto* controller = _controller.Get()) controller->SetFilter(_filter);
}

void UI_TransactionsTopBarView::Activate() {
    UIBehaviourComponent::Activate();
    if (auto* controller = _controller.Get())
        _filterChanged = controller->OnFilterChanged.SubscribeScoped([this] { Show(true); });
    Show(false);
}

void UI_TransactionsTopBarView::Deactivate() {
    UIBehaviourComponent::Deactivate();
    _filterChanged.Reset();
    _markerTween.Kill();
}

void UI_TransactionsTopBarView::Show(bool animated) {
    auto* controller = _controller.Get();
    if (!controller) return;
    for (const auto& element : _filterElements) {
        const bool selected = element.filter == controller->Filter();
        if (auto* text = element.text.Get()) text->color = selected ? _selectedColor : _normalColor;
        if (auto* button = element.button.Get()) button->interactable = !selected;
        auto* marker = _selectionMarker.Get();
        auto* button = element.button.Get();
        // Text colour and tappability are set for each tab above; only the selected tab goes on to
        // move the marker.
        if (!selected || !marker || !button) continue;
        // Only x comes from the tab: with the tab at x 120 and the marker at (0, -8) the target is
        // (120, -8).
        const engine::Vector2 target{button->Object().Rect().anchoredPosition.x,
                                     marker->Rect().anchoredPosition.y};
        // A slide still running would keep writing the same position, so it ends before the marker
        // is moved anew.
        _markerTween.Kill();
        if (!animated || _transitionDuration <= 0) {
            marker->Rect().anchoredPosition = target;
            continue;
        }
        // The tween outlives this call, so it looks the marker up at each step and does nothing to
        // one that is gone.
        const auto ref = marker->SelfRef();
        _markerTween = engine::TweenManager::Of(GetWorld()).To(
            [ref] { auto* live = ref.Get(); return live ? live->Rect().anchoredPosition : engine::Vector2{}; },
            [ref](engine::Vector2 value) {
                if (auto* live = ref.Get()) live->Rect().anchoredPosition = value;
            },
            target, _transitionDuration);
    }
}

}  // namespace trelvik
