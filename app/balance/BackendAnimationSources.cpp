/*
 * Finds where a coin flight starts: at the balance counter, the goal bar or the offer-wall
 * section. The views are looked up through static pointers at call time and never kept, so a view
 * that has gone leads to a fallback. That is the screen centre for the counter and the zero vector
 * for the other two.
 */
#include "app/balance/BackendAnimationSources.h"

#include "app/balance/UI_Balance.h"
#include "app/balance/UI_BalanceGoalController.h"
#include "app/core/utils/RectTransformExtensions.h"
#include "app/earning/offerwall/TapjoyOfferwallSection.h"
#include "engine/scene/World.h"
#include "engine/ui/Screen.h"

namespace trelvik {

DefaultBackendAnimationController* DefaultBackendAnimationController::Instance() {
    // Built on first use and kept until the program ends, so the returned pointer can be held.
    static DefaultBackendAnimationController shared;
    return &shared;
}

engine::Vector3 DefaultBackendAnimationController::GetScreenCenterWorldPosition() {
    engine::World* world = engine::World::Current();
    if (!world) return {};
    engine::Vector2 centre = engine::Screen::Of(*world).Center();
    return {centre.x, centre.y, 0};
}

engine::Vector3 DefaultBackendAnimationController::GetSourcePosition() {
    if (UI_Balance* counter = UI_Balance::Active)
        if (engine::Node* source = counter->SourcePosition()) return RectTransformExtensions::WorldPosition(*source);
    return GetScreenCenterWorldPosition();
}

bool GoalAnimationSourceController::IsActivated() const { return UI_BalanceGoalController::Active != nullptr; }

engine::Vector3 GoalAnimationSourceController::GetSourcePosition() {
    UI_BalanceGoalController* bar = UI_BalanceGoalController::Active;
    // Stricter than IsActivated, which tests just the pointer: a bar hidden in the scene counts as
    // activated yet yields the zero vector.
    if (bar && bar->Object().ActiveInHierarchy()) return bar->GetGoalSourcePosition();
    return {};
}

bool OfferwallAnimationSourceController::IsActivated() const {
    TapjoyOfferwallSection* section = TapjoyOfferwallSection::Instance;
    return section && section->IsActivated();
}

engine::Vector3 OfferwallAnimationSourceController::GetSourcePosition() {
    TapjoyOfferwallSection* section = TapjoyOfferwallSection::Instance;
    if (section && section->IsActivated()) return section->GetSourcePosition();
    return {};
}

}  // namespace trelvik
