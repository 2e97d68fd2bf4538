/*
 * Logs the state of a scroll view and its surroundings, partly by comparing frames and partly by
 * inspecting on demand. Awake collects the references once, Start records the baseline, and Update
 * writes a line when a value differs from the remembered one. Regaining focus on an open screen
 * leads to CheckForBlockers, which ends in the raycast report. Without a scroll view the hooks
 * after Awake do nothing, while LogRaycastReport does not depend on one.
 */
#include "app/ui/diagnostics/ScrollRectDiagnostics.h"

#include <algorithm>

#include "app/core/logging/ChannelLoggers.h"
#include "app/ui/states/UIStateBase.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Node.h"
#include "engine/ui/Screen.h"

namespace trelvik {

namespace {

const char* Bool(bool value) { return value ? "true" : "false"; }

void Debug(std::string message) {
    // The lambda owns the text, so it does not depend on the caller's string. The text is already
    // built at this point, whatever the logger then does with it.
    UILogger::Log([message = std::move(message)] { return message; }, LogSeverity::Debug);
}

void Warn(std::string message) {
    UILogger::Log([message = std::move(message)] { return message; }, LogSeverity::Warning);
}

}  // namespace

void ScrollRectDiagnostics::Awake() {
    ComplexComponent::Awake();
    if (!_scrollRect) _scrollRect = engine::RefTo(Object().GetComponentInChildren<engine::ScrollRect>(true));
    if (!_uiBehaviour) _uiBehaviour = engine::RefTo(Object().GetComponent<UIBehaviour>());
    // Climbs from the own object to the root, because a group on an ancestor can also shut off
    // input. The list is taken once, so groups added later, or gained by moving the object, are
    // not checked.
    for (engine::SceneObject* node = &Object(); node; node = node->Parent())
        for (auto* group : node->GetComponents<engine::CanvasGroup>()) _canvasGroups.push_back(engine::RefTo(group));
    _canvas = engine::RefTo(Object().GetComponentInParent<engine::Canvas>());
    // Without a canvas above, the raycaster reference stays empty and its check is skipped later.
    if (auto* canvas = _canvas.Get())
        _graphicRaycaster = engine::RefTo(canvas->Object().GetComponent<engine::GraphicRaycaster>());
}

bool ScrollRectDiagnostics::ScrollEnabled() const {
    auto* scroll = _scrollRect.Get();
    return scroll && scroll->Enabled();
}

bool ScrollRectDiagnostics::IsOpen() const {
    auto* behaviour = _uiBehaviour.Get();
    return behaviour && behaviour->IsOpen();
}

std::string ScrollRectDiagnostics::StateName() const {
    auto* behaviour = _uiBehaviour.Get();
    // "unknown" covers both a missing behaviour and one that has no active state.
    return behaviour && behaviour->ActiveState() ? behaviour->ActiveState()->Name() : std::string("unknown");
}

void ScrollRectDiagnostics::Start() {
    if (!_scrollRect) return;
    // Sets the baseline for Update. Left at its initial false, a view that starts enabled would be
    // logged as a change on the first frame.
    _wasEnabled = ScrollEnabled();
    Debug(std::string("[ScrollRectDiag] Initial state: enabled=") + Bool(_wasEnabled) + ", state=" + StateName());
    _wasOpen = IsOpen();
}

void ScrollRectDiagnostics::Update() {
    if (!_scrollRect) return;
    const bool enabled = ScrollEnabled();
    if (enabled != _wasEnabled) {
        Debug(std::string("[ScrollRectDiag] ScrollRect.enabled changed: ") + Bool(_wasEnabled) + " -> " + Bool(enabled) +
              ", isOpen=" + Bool(IsOpen()) + ", state=" + StateName());
        // Stored after the line is written, since the line prints the old value too. A switch from
        // off to on gives "false -> true" once, and the following frames stay silent.
        _wasEnabled = enabled;
    }
    // Placed after the enabled check, so a view without a behaviour still has its enabled changes
    // logged.
    if (!_uiBehaviour) return;
    const bool open = IsOpen();
    if (open != _wasOpen) {
        Debug(std::string("[ScrollRectDiag] UIBehaviour.IsOpen changed: ") + Bool(_wasOpen) + " -> " + Bool(open) +
              ", scrollRect.enabled=" + Bool(enabled) + ", state=" + StateName());
        _wasOpen = open;
    }
}

void ScrollRectDiagnostics::OnApplicationPause(bool paused) {
    if (!_scrollRect) return;
    Debug(std::string("[ScrollRectDiag] OnApplicationPause: paused=") + Bool(paused) +
          ", scrollRect.enabled=" + Bool(ScrollEnabled()) + ", isOpen=" + Bool(IsOpen()) + ", state=" + StateName());
}

void ScrollRectDiagnostics::OnApplicationFocus(bool focused) {
    if (!_scrollRect) return;
    Debug(std::string("[ScrollRectDiag] OnApplicationFocus: hasFocus=") + Bool(focused) +
          ", scrollRect.enabled=" + Bool(ScrollEnabled()) + ", isOpen=" + Bool(IsOpen()) + ", state=" + StateName());
    if (focused && IsOpen()) CheckForBlockers(StateName());
}

void ScrollRectDiagnostics::CheckForBlockers(const std::string& stateName) {
    if (!_scrollRect) return;
    bool found = false;
    if (!ScrollEnabled()) {
        Warn("[ScrollRectDiag] ISSUE: ScrollRect.enabled=false, state=" + stateName);
        found = true;
    }
    for (const auto& ref : _canvasGroups) {
        auto* group = ref.Get();
        // A group passes with both flags true. One with interactable true and blocksRaycasts false
        // is reported, and a group gone since Awake is skipped.
        if (!group || (group->interactable && group->blocksRaycasts)) continue;
        Warn("[ScrollRectDiag] ISSUE: CanvasGroup '" + group->Object().Name() + "' interactable=" +
             Bool(group->interactable) + ", blocksRaycasts=" + Bool(group->blocksRaycasts));
        found = true;
    }
    auto* own = _canvas.Get();
    if (own && !own->Enabled()) {
        Warn("[ScrollRectDiag] ISSUE: Canvas.enabled=false on '" + own->Object().Name() + "'");
        found = true;
    }
    if (auto* raycaster = _graphicRaycaster.Get(); raycaster && !raycaster->Enabled()) {
        Warn("[ScrollRectDiag] ISSUE: GraphicRaycaster.enabled=false on '" + raycaster->Object().Name() + "'");
        found = true;
    }
    // Without an own canvas the comparison starts from 0, so canvases with a negative order are
    // left out.
    const int ownOrder = own ? own->sortingOrder : 0;
    for (auto* canvas : GetWorld().FindAll<engine::Canvas>()) {
        if (canvas == own || !canvas->IsActiveAndEnabled()) continue;
        auto* raycaster = canvas->Object().GetComponent<engine::GraphicRaycaster>();
        // Equal orders count as possible blockers: with an own order of 10, canvases at 10 and 12
        // are reported and one at 9 is not. Order is all that is compared, not the area covered,
        // hence "POTENTIAL" in the message.
        if (!raycaster || !raycaster->Enabled() || canvas->sortingOrder < ownOrder) continue;
        Warn("[ScrollRectDiag] POTENTIAL BLOCKER: Canvas '" + canvas->Object().Name() +
             "' sortingOrder=" + std::to_string(canvas->sortingOrder) + ", hasRaycaster=true");
        found = true;
    }
    if (!found) Debug("[ScrollRectDiag] All monitored components OK and no potential blockers found");
    // Runs whatever was found above, as the hits show what really receives a touch, where the
    // checks just list candidates.
    LogRaycastReport();
}

void ScrollRectDiagnostics::LogRaycastReport() {
    auto* events = engine::EventSystem::Current(GetWorld());
    if (!events) return;
    const auto& screen = engine::Screen::Of(GetWorld());
    // Halves both sizes: a screen of 1080 by 1920 is probed at 540, 960.
    const auto hits = events->RaycastAll({screen.Width() / 2, screen.Height() / 2});
    if (hits.empty()) {
        Debug("[ScrollRectDiag] RAYCAST: No objects hit at screen center");
        return;
    }
    Debug("[ScrollRectDiag] RAYCAST: " + std::to_string(hits.size()) + " hits at screen center:");
    // Caps the detail lines but not the total logged above: 8 hits announce 8 and list [0] to [4],
    // while 3 hits list all 3.
    const std::size_t shown = std::min<std::size_t>(hits.size(), kMaxHitLines);
    for (std::size_t i = 0; i < shown; ++i) {
        const auto& hit = hits[i];
        // A hit without a node is still listed, with an empty name, so the indexes stay
        // continuous.
        Debug("  [" + std::to_string(i) + "] '" + (hit.node ? hit.node->Name() : std::string()) +
              "' depth=" + std::to_string(hit.depth) + ", sortingOrder=" + std::to_string(hit.sortingOrder));
    }
}

}  // namespace trelvik
