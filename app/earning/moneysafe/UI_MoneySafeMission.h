#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/lifecycle/ObjectReference.h"
#include "app/core/utils/SupportedLanguage.h"
#include "app/records/backend/MoneySafeData.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/elements/UI_DownloadedTexture.h"
#include "app/ui/lists/UI_GenericListItem.h"
#include "app/ui/localization/LocalizedText.h"
#include "app/ui/widgets/UI_ContinousProgress.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace trelvik {

// The look of a mission row, as flags so that a design names the states it
// belongs to.
enum class MoneySafeMissionState { InProgress = 1, PendingClaiming = 2, Claimed = 4, Claiming = 8 };

// A design element applies while the row's state is one of its mask.
inline bool StateInMask(MoneySafeMissionState state, int mask) {
    return (static_cast<int>(state) & ~mask) == 0;
}

class IMoneySafeMissionDesign {
public:
    virtual ~IMoneySafeMissionDesign() = default;
    virtual void SetState(MoneySafeMissionState state) = 0;
};

// The row's colours in the states of its mask: its border, its background's
// two colours and the action button's.
class MoneySafeMissionButtonDesign : public IMoneySafeMissionDesign {
public:
    int State = 0;
    engine::Ref<engine::Image> Border;
    engine::Ref<engine::Image> Background;
    engine::Color ActionButtonBorderColor;
    engine::Color ActionButtonMainColor1;
    engine::Color ActionButtonMainColor2;

    void SetState(MoneySafeMissionState state) override;
};

// An object shown exactly while the row's state is one of its mask.
class MoneySafeConditionallyActive : public IMoneySafeMissionDesign {
public:
    int State = 0;
    engine::Ref<engine::SceneObject> Target;

    void SetState(MoneySafeMissionState state) override;
};

// One mission of the money safe: its game's icon, title, progress bar, the
// keys it gives and its action button (play or install the game below the
// target, claim the keys at it). A tap while the keys are being claimed, or
// once claimed, does nothing.
class UI_MoneySafeMission : public UI_GenericListItem<MoneySafeMissionData> {
public:
    static constexpr double ANIMATION_DELAY = 0.25;

    // ---- designer data
    std::vector<std::shared_ptr<IMoneySafeMissionDesign>> _desigins;
    engine::Ref<engine::Button> _actionButton;
    engine::Ref<LocalizedText> _actionButtonPlayInstallText;
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Text> _rewardText;
    engine::Ref<engine::SceneObject> _diamondIcon;
    std::shared_ptr<RectTransformReference> _diamondAnimationReference;
    engine::Ref<UI_ContinousProgress> _progressBar;
    engine::Ref<UI_DownloadedTexture> _taskIcon;
    std::string _playLocalizationKey;
    std::string _installLocalizationKey;

    void SetData(MoneySafeMissionData mission) override;
    // The mission's id, or -1 without one.
    int GetMissionId() const { return _latestData ? _latestData->id : -1; }
    MoneySafeMissionState State() const { return _state; }
    int DisplayedCurrent() const { return _displayedCurrent; }
    const std::optional<MoneySafeMissionData>& LatestData() const { return _latestData; }

    void OnClick();
    // "{keys}  <sprite name=money_safe_diamond>".
    static std::string RewardText(int keys);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Activate();
    void SetTitle();
    void SetProgress(int current, int target, bool animate);
    engine::Routine AnimateProgress(int current);
    void UpdateState();
    void SetState(MoneySafeMissionState state);
    void OpenOrInstall();
    void OnClaimed(bool success);
    void StopAnimation();

    MoneySafeMissionState _state = MoneySafeMissionState::InProgress;
    int _displayedCurrent = 0;
    int _targetValue = 0;
    engine::RoutineHandle _progressAnimation;
    std::optional<MoneySafeMissionData> _latestData;
    std::optional<SupportedLanguage> _lastLanguageApplied;
    engine::Ref<UIBehaviour> _uiBehaviour;
    engine::ScopedSubscription _onOpen;
    engine::SubscriptionToken _click;
};

}  // namespace trelvik
