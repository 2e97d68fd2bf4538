#pragma once

#include <string>
#include <vector>

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"

namespace trelvik {

// Watches a scroll view that should take touches and logs, on the UI
// channel, every change of its enabled state and of its screen's open
// state, the app's pause and focus changes, and, when focus comes back on
// an open screen, everything that could block input to it followed by what
// a touch at the screen's centre hits. Every line starts with
// "[ScrollRectDiag]"; booleans read "true" or "false". It changes nothing.
class ScrollRectDiagnostics : public ComplexComponent {
public:
    static constexpr int kMaxHitLines = 5;

    // ---- designer data (found when not set)
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<UIBehaviour> _uiBehaviour;

    // Runs the blocker check for the state's name, then the raycast report.
    void CheckForBlockers(const std::string& stateName);
    void LogRaycastReport();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    std::string StateName() const;
    bool IsOpen() const;
    bool ScrollEnabled() const;

    bool _wasEnabled = false;
    bool _wasOpen = false;
    std::vector<engine::Ref<engine::CanvasGroup>> _canvasGroups;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::GraphicRaycaster> _graphicRaycaster;
};

}  // namespace trelvik
