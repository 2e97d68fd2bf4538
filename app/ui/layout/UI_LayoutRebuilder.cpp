/*
 * The open event starts a routine that forces two immediate rebuilds in consecutive frames. The
 * group and the screen are looked up once at creation, and the subscription in OnEnable relies on
 * that lookup.
 */
#include "app/ui/layout/UI_LayoutRebuilder.h"

#include "app/ui/behaviours/UIBehaviour.h"
#include "engine/ui/LayoutRebuilder.h"

namespace trelvik {

void UI_LayoutRebuilder::Awake() {
    ComplexComponent::Awake();
    _layoutGroup = engine::RefTo(Object().GetComponent<engine::LayoutGroup>());
    _uiBehaviour = engine::RefTo(Object().GetComponentInParent<UIBehaviour>());
}

void UI_LayoutRebuilder::OnEnable() {
    if (auto* behaviour = _uiBehaviour.Get())
        _onOpen = behaviour->OnOpen.SubscribeScoped([this] { OnOpen(); });
}

void UI_LayoutRebuilder::OnDisable() {
    _onOpen.Reset();
}

void UI_LayoutRebuilder::OnOpen() {
    if (Object().ActiveInHierarchy()) StartRoutine(RebuildOverTwoFrames());
}

engine::Routine UI_LayoutRebuilder::RebuildOverTwoFrames() {
    co_await engine::NextFrame();
    RebuildNow();
    co_await engine::NextFrame();
    RebuildNow();
}

void UI_LayoutRebuilder::RebuildNow() const {
    // Resolved again at each call, as the group may be destroyed while the routine waits for the
    // next frame.
    if (auto* group = _layoutGroup.Get())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(group->Object());
}

}  // namespace trelvik
