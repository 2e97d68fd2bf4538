/*
 * Runs one shake tween at a time on the object's anchored position. The rest position is saved
 * only while no shake is active, so a restart in mid-shake does not mistake an offset position for
 * it. Both deactivating and disabling the component end a running shake.
 */
#include "app/ui/widgets/UI_Shake.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"

namespace trelvik {

void UI_Shake::Shake() {
    if (_shakeTween.IsActive())
        _shakeTween.Kill();
    else
        _startAnchorPosition = Object().Rect().anchoredPosition;
    engine::Ref<engine::SceneObject> node = Object().SelfRef();
    _shakeTween = engine::TweenManager::Of(GetWorld())
                      .Shake([node] { return node ? node->Rect().anchoredPosition : engine::Vector2{}; },
                             [node](engine::Vector2 position) {
                                 if (node) node->Rect().anchoredPosition = position;
                             },
                             _shakeDuration, _shakeStrength, _shakeVibrato, _shakeRandomness, true)
                      .SetLink(*this)
                      .OnComplete([this] {
                          // A restarted shake begins from an offset position, so the saved rest
                          // position is written back explicitly.
                          Object().Rect().anchoredPosition = _startAnchorPosition;
                          _shakeTween = {};
                      });
}

void UI_Shake::KillShake() {
    _shakeTween.Kill();
    _shakeTween = {};
}

void UI_Shake::Deactivate() {
    UIBehaviourComponent::Deactivate();
    KillShake();
}

void UI_Shake::OnDisable() {
    KillShake();
    UIBehaviourComponent::OnDisable();
}

}  // namespace trelvik
