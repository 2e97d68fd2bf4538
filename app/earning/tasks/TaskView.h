#pragma once

#include <optional>
#include <string>

#include "app/balance/IAnimationController.h"
#include "app/records/backend/TaskGroup.h"
#include "app/records/remoteconfig/GameItemData.h"
#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace trelvik {

class UI_DownloadedTexture;
class UI_NumberProgress;
class UI_TaskDescription;
class UI_TimeDisplay;

// One task of the task screen's list: what it asks for, its progress (the
// viewed copy's, until the reward animation moves it on), its reward, and
// its play or watch button; a locked task shows its countdown instead. While
// shown it is a source coins fly from.
class TaskView : public UIBehaviourComponent, public IAnimationController {
public:
    static constexpr const char* kAdMilestone = "ad_special_offer_watched";
    static constexpr double kProgressDelay = 0.25;
    static constexpr double kMaxProgressWait = 5.0;

    // ---- designer data
    engine::Ref<engine::Node> _coinAnimationSourcePosition;
    engine::Ref<UI_TaskDescription> _infoText;
    engine::Ref<engine::Text> _rewardText;
    engine::Ref<engine::Text> _claimedRewardText;
    engine::Ref<engine::Button> _playButton;
    engine::Ref<UI_NumberProgress> _progressBar;
    engine::Ref<UI_DownloadedTexture> _texture;
    engine::Ref<UI_TimeDisplay> _unlockTime;
    engine::Ref<engine::Node> _playText;
    engine::Ref<engine::Node> _watchText;
    engine::Ref<engine::Node> _dynamicImage;
    engine::Ref<engine::Node> _watchAdObject;
    // The ad task's watch button (it watches a video instead of the play action).
    engine::Ref<engine::Node> _watchAdButton;
    // The looks, set by the designer: normal first, then locked or claimed.
    engine::Event<> _normalState;
    engine::Event<> _lockedState;
    engine::Event<> _claimedState;

    // Shows the task (see the class comment), its game's picture from the
    // link, at the sibling index among the other views.
    void Setup(const TaskData& task, const std::string& imageUrl, int siblingIndex);
    // Counts the bar up to the task's progress; then the view's copy is the task.
    engine::Routine RunProgressAnimation();
    bool NeedsProgressUpdate() const;
    bool IsTargetMet() const;
    static bool IsAdTask(const TaskData& task) { return task.milestone == kAdMilestone; }
    // The catalogue's first game of the task's bundle id (Android or iOS).
    static std::optional<GameItemData> FindGame(const std::string& bundleId);
    const std::optional<TaskData>& Data() const { return _taskData; }
    const std::optional<TaskData>& StoredData() const { return _storedTaskData; }
    // Forgets the task and its viewed copy.
    void TearDown();

    void Activate() override;
    void Deactivate() override;

    // ---- IAnimationController
    bool IsActivated() const override { return _isActiveInHierarchy && _isActiveInScreen; }
    engine::Vector3 GetSourcePosition() override;
    void OnAnimationStart() override {}
    void OnAnimationComplete() override {}

    // The play action: the task's game opens (or its install popup), after
    // the notifications pre-prompt on a first game.
    void Play();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowUnlockTime(const TaskData& task);
    static void OpenOrInstall(const TaskData& task);

    std::optional<TaskData> _taskData;
    std::optional<TaskData> _storedTaskData;
    bool _isActiveInHierarchy = false;
    bool _isActiveInScreen = false;
};

}  // namespace trelvik
