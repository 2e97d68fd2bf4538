/*
 * Slides the form's content vertically as the keyboard comes and goes for its text fields. Awake
 * builds one watcher per field, and enabling and disabling the component switches the watchers
 * along with it. Each keyboard report replaces the running movement with a new one.
 */
#include "app/ui/forms/UI_FormKeyboardScrollController.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Screen.h"

namespace trelvik {

void UI_FormKeyboardScrollController::Awake() {
    ComplexComponent::Awake();
    for (const auto& field : _inputFields)
        if (auto* input = field.Get()) _watchers.push_back(std::make_unique<InputKeyboardScrollController>(input));
}

void UI_FormKeyboardScrollController::OnEnable() {
    _subscriptions.clear();
    for (auto& watcher : _watchers) {
        watcher->Enable();
        _subscriptions.push_back(watcher->OnKeyboardStatusChanged.SubscribeScoped(
            [this](engine::InputField* field, bool shown) { OnKeyboardStatusChanged(field, shown); }));
    }
}

void UI_FormKeyboardScrollController::OnDisable() {
    _subscriptions.clear();
    for (auto& watcher : _watchers) watcher->Disable();
}

void UI_FormKeyboardScrollController::OnDestroy() {
    _movement.Kill();
    // The subscriptions go before the watchers that own the events.
    _subscriptions.clear();
    _watchers.clear();
    UIBehaviourComponent::OnDestroy();
}

float UI_FormKeyboardScrollController::TargetFor(const engine::InputField& field) const {
    auto* content = _formContent.Get();
    if (!content) return 0;
    const auto contentRect = engine::RectUtility::WorldRect(*content);
    const float height = contentRect.height;
    // The field's top edge above the form's pivot.
    const float pivotY = contentRect.y + content->Rect().pivot.y * contentRect.height;
    // Both values are world positions, so for a field that moves with the content the difference
    // stays the same while the form slides.
    const float y = engine::RectUtility::WorldRect(field.Object()).yMax() - pivotY;
    const auto& screen = engine::Screen::Of(GetWorld());
    const auto safe = screen.SafeArea();
    const float safeTop = safe.y + safe.height;
    // With height 1000, a screen 2000 high and safeTop 1900, hidden is 1000 - 1000 * 0.95 = 50. A
    // zero screen height gives 0 instead of a division by zero.
    const float hidden = screen.Height() > 0 ? height - height * (safeTop / screen.Height()) : 0;
    // With height 1000, y 200, padding 40 and hidden 50 the target is 210; a field lower down has
    // a smaller y and lifts the form further.
    return height * 0.5f - y - _scrollPadding - hidden;
}

void UI_FormKeyboardScrollController::OnKeyboardStatusChanged(engine::InputField* field, bool shown) {
    auto* content = _formContent.Get();
    if (!content) return;
    _movement.Kill();
    const float target = shown && field ? TargetFor(*field) : 0.0f;
    _movement = engine::Tweens::AnchorPosY(*content, target, _scrollDuration);
}

void UI_FormKeyboardScrollController::ReturnScroll() {
    auto* content = _formContent.Get();
    if (!content) return;
    _movement.Kill();
    _movement = engine::Tweens::AnchorPosY(*content, 0, _scrollDuration);
}

}  // namespace trelvik
