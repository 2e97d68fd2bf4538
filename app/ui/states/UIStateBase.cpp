/*
 * Holds what screens, popups and overlays share: the default rules for opening and closing, and
 * the way from a state to its canvas and content. The lookups start at UIBehaviour::Mapped and
 * pass a missing behaviour on as empty data, so switching and ordering do nothing for a state
 * without a live one. Activate leaves the change itself to TR_UISystem.
 */
#include "app/ui/states/UIStateBase.h"

#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/states/UIState.h"
#include "app/ui/states/UIStateOverlay.h"
#include "app/ui/states/UIStatePopup.h"
#include "engine/tween/TweenManager.h"

namespace trelvik {

UIStateBase::UIStateBase(std::string name) : _name(std::move(name)) {}

void UIStateBase::InitializeState(const UIStateData& uiStateData) {
    SwitchOff(uiStateData);
}

void UIStateBase::Activate(bool isBackNavigation) {
    if (auto* system = TR_UISystem::Instance()) system->ChangeState(this, isBackNavigation);
}

void UIStateBase::Open(bool /*isBackNavigation*/, UIStateBase* /*newState*/, UIStateBase* /*oldState*/) {
    if (_logInteractEvent) LogActionSelectContentEvent(ScreenName());
}

void UIStateBase::LogActionSelectContentEvent(const std::string& screenName) {
    if (auto* analytics = TR_AnalyticsSystem::Instance())
        analytics->LogEvent("action_select_content", "screen", screenName);
}

void UIStateBase::Close(bool /*isBackNavigation*/, UIStateBase* /*newState*/, UIStateBase* /*oldState*/) {
    auto data = StateData();
    // Stops an opening animation that is still running. Derived classes call this before they
    // start their closing animation; called afterwards, it would kill a closing tween on the same
    // content too.
    if (auto* content = data.Content()) engine::TweenManager::Of(content->GetWorld()).Kill(content);
}

bool UIStateBase::ShouldOpenState(UIStateBase* newState) {
    return newState == this;
}

bool UIStateBase::ShouldCloseState(UIStateBase* newState) {
    // Screen to popup gives false, so the screen stays visible underneath; screen to screen, popup
    // to popup and popup to screen give true. A null new state is no popup and gives true as well.
    return !(IsScreen(this) && IsPopup(newState));
}

void UIStateBase::UpdateState(bool /*isBackNavigation*/, UIStateBase* /*newState*/,
                              UIStateBase* /*oldState*/) {}

bool UIStateBase::IsScreen(const UIStateBase* state) {
    // dynamic_cast turns a null pointer into null, so a null state is of no kind and callers need
    // not test for it first.
    return dynamic_cast<const UIState*>(state) != nullptr;
}

bool UIStateBase::IsPopup(const UIStateBase* state) {
    return dynamic_cast<const UIStatePopup*>(state) != nullptr;
}

bool UIStateBase::IsOverlay(const UIStateBase* state) {
    return dynamic_cast<const UIStateOverlay*>(state) != nullptr;
}

UIBehaviour* UIStateBase::BehaviourOf(const UIStateBase* state) {
    return UIBehaviour::Mapped(state);
}

UIStateData UIStateBase::StateDataOf(const UIStateBase* state) {
    if (auto* behaviour = BehaviourOf(state)) return behaviour->GetUIStateData();
    return {};
}

std::optional<int> UIStateBase::SortingOrderOf(const UIStateBase* state) {
    // Having no canvas is kept apart from order 0, so that a caller leaves its own order alone
    // instead of stacking itself from 0.
    if (auto* canvas = StateDataOf(state).Canvas()) return canvas->sortingOrder;
    return std::nullopt;
}

engine::World* UIStateBase::World() const {
    if (auto* behaviour = Behaviour()) return &behaviour->GetWorld();
    return engine::World::Current();
}

void UIStateBase::SwitchOn(const UIStateData& data) const {
    if (auto* canvas = data.Canvas()) canvas->SetEnabled(true);
    // Without deactivateContent the content's active flag is left untouched, and showing or hiding
    // rests on the canvas alone.
    if (deactivateContent)
        if (auto* content = data.Content()) content->SetActive(true);
}

void UIStateBase::SwitchOff(const UIStateData& data) const {
    if (auto* canvas = data.Canvas()) canvas->SetEnabled(false);
    if (deactivateContent)
        if (auto* content = data.Content()) content->SetActive(false);
}

void UIStateBase::SetSortingOrder(const UIStateData& data, int order) {
    if (auto* canvas = data.Canvas()) canvas->sortingOrder = order;
}

}  // namespace trelvik
