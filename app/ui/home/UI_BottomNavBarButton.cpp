/*
 * Keeps the look of a navigation button in step with the UI system's active state. Activate
 * subscribes to state changes and sets the look at once; later changes go through OnStateChange to
 * AnimatedUpdate. Both updates ask IsSelected, and _lastState remembers the look last set or
 * animated towards, so a change that does not concern this button starts no animation.
 */
#include "app/ui/home/UI_BottomNavBarButton.h"

#include "app/ui/TR_UISystem.h"
#include "app/ui/states/UIState.h"
#include "engine/tween/Tweens.h"

namespace trelvik {

void UI_BottomNavBarButton::Activate() {
    UIBehaviourComponent::Activate();
    if (auto* system = TR_UISystem::Instance())
        _stateChange = system->OnStateChange.SubscribeScoped(
            [this](UIStateBase*, bool, UIStateBase*) { OnStateChange(); });
    // Changes made while the button was inactive were not heard, so the look is brought up to date
    // in one step.
    InstantUpdate();
}

void UI_BottomNavBarButton::Deactivate() {
    UIBehaviourComponent::Deactivate();
    _stateChange.Reset();
}

void UI_BottomNavBarButton::OnDestroy() {
    _stateChange.Reset();
    _sequence.Kill();
    UIBehaviourComponent::OnDestroy();
}

bool UI_BottomNavBarButton::IsSelected() const {
    auto* system = TR_UISystem::Instance();
    UIStateBase* mine = ActiveState();
    // Without this check a button with no state would count as selected whenever the system had no
    // active state either, as null equals null.
    if (!system || !mine) return false;
    UIStateBase* active = system->ActiveState();
    if (UIStateBase::IsPopup(active)) return static_cast<UIStateBase*>(system->MainState()) == mine;
    return active == mine;
}

void UI_BottomNavBarButton::InstantUpdate() {
    // A sequence still running would go on writing over the values set below.
    _sequence.Kill();
    const bool selected = IsSelected();
    const engine::Color color = selected ? _activeColor : _inactiveColor;
    if (auto* icon = _icon.Get()) {
        icon->color = color;
        auto& rect = icon->Object().Rect();
        const float scale = selected ? _selectedIconScale : 1.f;
        rect.localScale = {scale, scale};
        rect.anchoredPosition = selected ? _selectedIconPos : _normalIconPos;
    }
    if (auto* text = _text.Get()) text->color = color;
    _lastState = selected;
}

void UI_BottomNavBarButton::AnimatedUpdate() {
    const bool selected = IsSelected();
    // Compares with the target and not with the current look, so a running animation towards the
    // same target is left alone. Moving between two other screens gives false against false and
    // returns here.
    if (selected == _lastState) return;
    _sequence.Kill();
    const engine::Color color = selected ? _activeColor : _inactiveColor;
    _sequence = engine::Tweens::NewSequence(GetWorld());
    _sequence.SetLink(*this);
    if (auto* icon = _icon.Get()) {
        auto& node = icon->Object();
        _sequence.Join(engine::Tweens::ColorTo(*icon, color, _transitionDuration));
        _sequence.Join(engine::Tweens::Scale(node, selected ? _selectedIconScale : 1.f, _transitionDuration));
        _sequence.Join(
            engine::Tweens::AnchorPos(node, selected ? _selectedIconPos : _normalIconPos, _transitionDuration));
    }
    if (auto* text = _text.Get()) _sequence.Join(engine::Tweens::ColorTo(*text, color, _transitionDuration));
    _lastState = selected;
}

void UI_BottomNavBarButton::OnStateChange() {
    auto* system = TR_UISystem::Instance();
    // The look is left alone while a popup is active. If the screen beneath changes meanwhile,
    // _lastState still holds the old look, so the next change without a popup animates the
    // difference.
    if (system && UIStateBase::IsPopup(system->ActiveState())) return;
    AnimatedUpdate();
}

void UI_BottomNavBarButton::DescribeOnScreen(engine::ScreenLine& line) const {
    if (_lastState) line.details.push_back("[selected]");
}

}  // namespace trelvik
