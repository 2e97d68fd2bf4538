#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "app/earning/referral/ReferralPageState.h"
#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace trelvik {

// One tab of the referral page: its page, where the indicator goes, where the
// sliding content must stand (minus its x), its title and its button.
struct ToggleButtonState {
    engine::Ref<engine::Node> _PageTab;
    engine::Ref<engine::Node> _AnimationTargetRT;
    engine::Ref<engine::Node> _ActiveStateRT;
    engine::Ref<engine::Text> _TitleText;
    engine::Ref<engine::Button> _Button;
};

// The referral page's tabs: a tap on a tab that is not active slides the
// content to it, moves the indicator and recolours the titles over 0.25 s;
// every tap sounds. When the page opens it shows its tab at once.
class UI_ReferralPageToggleBehaviour : public UIBehaviourComponent {
public:
    static constexpr double kAnimationSeconds = 0.25;
    // The jump to a tab re-reads the layout each frame until the content
    // stands within this many units of its place, for at most kMaxSettleFrames.
    static constexpr float kSettleTolerance = 0.5f;
    static constexpr int kMaxSettleFrames = 30;

    // ---- designer data
    std::vector<ToggleButtonState> _states;
    engine::Ref<engine::Node> _tabAnimationTarget;
    engine::Ref<engine::Node> _indicatorRect;
    engine::Color _activeColor = engine::Color::White();
    engine::Color _inactiveColor{0.6f, 0.6f, 0.6f, 1};

    void Activate() override;

    // Animates to the tab at `index` (nothing for an index off the list).
    void SetState(std::size_t index);
    // The tab `offset` places from the active one, when there is one.
    void SetNextState(int offset);
    // Shows the tab at once, without animation.
    void ForceSetState(ReferralPageTabType tab);

    std::optional<std::size_t> ActiveStateIndex() const { return _activeState; }
    // The frames the last jump waited for the layout (for tests).
    int LastSettleFrames() const { return _settleFrames; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyColors();
    float TargetContentX() const;
    engine::Routine SettleContent();

    std::optional<std::size_t> _activeState;
    engine::Sequence _animSequence;
    std::vector<engine::ScopedSubscription> _buttonClicks;
    engine::RoutineHandle _settle;
    int _settleFrames = 0;
};

}  // namespace trelvik
