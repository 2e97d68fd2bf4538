/*
 * Keeps the selected tab, the title colours, the indicator and the content position of the
 * referral page in step. Clicks and swipes end in SetState, which animates the change. Opening the
 * page goes through ForceSetState, which sets colours and indicator at once and leaves the content
 * to a routine that follows the layout. Both kill the running sequence first, so an old animation
 * cannot write over the new state.
 */
#include "app/earning/referral/UI_ReferralPageToggleBehaviour.h"

#include <cmath>

#include "app/ui/TR_UISystem.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/elements/ButtonElement.h"
#include "engine/tween/Tweens.h"

namespace trelvik {

void UI_ReferralPageToggleBehaviour::Awake() {
    ComplexComponent::Awake();
    _buttonClicks.clear();
    for (std::size_t i = 0; i < _states.size(); ++i) {
        engine::Button* button = _states[i]._Button.Get();
        if (!button) continue;
        // The index is captured by value and counts tabs without a button too, so it still matches
        // _states when some were skipped.
        _buttonClicks.push_back(button->onClick.SubscribeScoped([this, i] {
            PlayButtonSound("default_button_sound");
            // A click on the tab already shown makes its sound but does not start the animation
            // again.
            if (_activeState != i) SetState(i);
        }));
    }
}

void UI_ReferralPageToggleBehaviour::OnDestroy() {
    _buttonClicks.clear();
    _animSequence.Kill();
    ComplexComponent::OnDestroy();
}

void UI_ReferralPageToggleBehaviour::Activate() {
    UIBehaviourComponent::Activate();
    auto* ui = TR_UISystem::Instance();
    auto* page = ui ? dynamic_cast<ReferralPageState*>(ui->ActiveState()) : nullptr;
    // While the UI system is still switching, the page that opens is this screen's own.
    if (!page && GetUIBehaviour()) page = dynamic_cast<ReferralPageState*>(GetUIBehaviour()->ActiveState());
    if (page) ForceSetState(page->Data);
}

void UI_ReferralPageToggleBehaviour::SetState(std::size_t index) {
    if (index >= _states.size()) return;
    // Must be set before TargetContentX is called below, which reads the active tab from here.
    _activeState = index;
    _animSequence.Kill();
    _animSequence = engine::Tweens::NewSequence(GetWorld());
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (engine::Text* title = _states[i]._TitleText.Get())
            _animSequence.Join(
                engine::Tweens::ColorTo(*title, i == index ? _activeColor : _inactiveColor, kAnimationSeconds));
    }
    const ToggleButtonState& active = _states[index];
    if (engine::Node* content = _tabAnimationTarget.Get())
        _animSequence.Join(engine::Tweens::AnchorPosX(*content, TargetContentX(), kAnimationSeconds));
    engine::Node* indicator = _indicatorRect.Get();
    engine::Node* target = active._AnimationTargetRT.Get();
    if (indicator && target) {
        auto& manager = engine::Tweens::Manager(GetWorld());
        // The getter and setter run later, from the tween, so they hold a Ref and do nothing to
        // the indicator once it is gone.
        engine::Ref<engine::Node> indicatorRef = indicator->SelfRef();
        const auto getPivot = [indicatorRef] {
            return indicatorRef ? indicatorRef->Rect().pivot : engine::Vector2{};
        };
        const auto setPivot = [indicatorRef](engine::Vector2 value) {
            if (indicatorRef) indicatorRef->Rect().pivot = value;
        };
        engine::Tween pivot = manager.To(getPivot, setPivot, target->Rect().pivot, kAnimationSeconds);
        pivot.SetLink(*indicator);
        _animSequence.Join(pivot)
            .Join(engine::Tweens::AnchorMin(*indicator, target->Rect().anchorMin, kAnimationSeconds))
            .Join(engine::Tweens::AnchorMax(*indicator, target->Rect().anchorMax, kAnimationSeconds))
            .Join(engine::Tweens::AnchorPos(*indicator, target->Rect().anchoredPosition, kAnimationSeconds));
    }
    _animSequence.SetLink(Object());
    _animSequence.Play();
}

void UI_ReferralPageToggleBehaviour::SetNextState(int offset) {
    if (!_activeState) return;
    // Signed arithmetic lets -1 from tab 0 come out as -1 and be refused, where an unsigned index
    // would wrap to a huge value. The ends do not join: with three tabs, +1 from index 2 is
    // refused as well.
    const long long next = static_cast<long long>(*_activeState) + offset;
    if (next < 0 || next >= static_cast<long long>(_states.size())) return;
    SetState(static_cast<std::size_t>(next));
}

void UI_ReferralPageToggleBehaviour::ForceSetState(ReferralPageTabType tab) {
    // The enum value is used directly as the index, so _states must list the tabs in the order of
    // ReferralPageTabType.
    const auto index = static_cast<std::size_t>(tab);
    if (index >= _states.size()) return;
    _animSequence.Kill();
    _activeState = index;
    ApplyColors();
    engine::Node* indicator = _indicatorRect.Get();
    engine::Node* target = _states[index]._AnimationTargetRT.Get();
    if (indicator && target) {
        indicator->Rect().pivot = target->Rect().pivot;
        indicator->Rect().anchorMin = target->Rect().anchorMin;
        indicator->Rect().anchorMax = target->Rect().anchorMax;
        indicator->Rect().anchoredPosition = target->Rect().anchoredPosition;
    }
    // A settle routine left from an earlier opening is stopped, so that two of them never move the
    // content together.
    if (_settle.IsValid()) StopRoutine(_settle);
    _settle = StartRoutine(SettleContent());
}

void UI_ReferralPageToggleBehaviour::ApplyColors() {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (engine::Text* title = _states[i]._TitleText.Get())
            title->color = _activeState == i ? _activeColor : _inactiveColor;
}

float UI_ReferralPageToggleBehaviour::TargetContentX() const {
    if (!_activeState) return 0;
    const engine::Node* place = _states[*_activeState]._ActiveStateRT.Get();
    // The content moves opposite to the tab's place: a tab at x = 1080 is brought into view by
    // content at -1080. A tab without a place gives 0.
    return place ? -place->Rect().anchoredPosition.x : 0;
}

engine::Routine UI_ReferralPageToggleBehaviour::SettleContent() {
    // The tabs may be laid out over a few frames (their width follows the
    // page's); the content follows until it stands in place.
    _settleFrames = 0;
    while (_settleFrames < kMaxSettleFrames) {
        // Waiting comes before the first reading, so the layout has a frame to run after the page
        // opens.
        co_await engine::NextFrame();
        ++_settleFrames;
        engine::Node* content = _tabAnimationTarget.Get();
        if (!content) co_return;
        // Worked out anew in each pass, since the tab's place may have moved with the layout.
        const float target = TargetContentX();
        // In place and the layout held still since the last frame.
        if (std::fabs(content->Rect().anchoredPosition.x - target) <= kSettleTolerance) co_return;
        // Writing the position does not end the loop; the next frame must find the content still
        // in place, or the frame limit ends it.
        content->Rect().anchoredPosition.x = target;
    }
}

}  // namespace trelvik
