/*
 * Keeps two lists, the scroll views found at creation and those it has switched off itself, so
 * that Disable can restore the earlier state. Calls do not nest: a second Enable lists no view
 * again, as they are already off, and one Disable undoes both.
 */
#include "app/ui/layout/ClickInterceptor.h"

#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"

namespace trelvik {

void ClickInterceptor::Awake() {
    Singleton<ClickInterceptor>::Awake();
    if (!IsPrimaryInstance()) return;
    for (engine::ScrollRect* scroll : GetWorld().FindAll<engine::ScrollRect>(true))
        _scrollRects.push_back(engine::RefTo(scroll));
    Disable();
}

void ClickInterceptor::Enable() {
    if (auto* events = engine::EventSystem::Current(GetWorld())) events->SetSelected(nullptr);
    for (const auto& ref : _scrollRects) {
        engine::ScrollRect* scroll = ref.Get();
        if (!scroll) continue;
        // Comes before the enabled check, so views that were already off are stopped too but not
        // listed for switching on.
        scroll->StopMovement();
        if (!scroll->Enabled()) continue;
        scroll->SetEnabled(false);
        _listOfDisabledScrolls.push_back(ref);
    }
    if (auto* layer = _invisibleLayer.Get()) layer->SetActive(true);
}

void ClickInterceptor::Disable() {
    if (auto* layer = _invisibleLayer.Get()) layer->SetActive(false);
    for (const auto& ref : _listOfDisabledScrolls)
        if (engine::ScrollRect* scroll = ref.Get()) scroll->SetEnabled(true);
    _listOfDisabledScrolls.clear();
}

}  // namespace trelvik
