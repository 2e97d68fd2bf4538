/*
 * Fills one mission row and runs its button. SetData stores the mission, then sets texts and
 * progress; the displayed progress, not the stored one, decides through UpdateState which look the
 * designs get. A tap goes by the stored data instead: below the target it opens or installs the
 * game, at the target it claims the keys. A claim holds the row in Claiming until it fails or
 * later data sets the state again. Callbacks that can outlive the row hold a checked reference to
 * it.
 */
#include "app/earning/moneysafe/UI_MoneySafeMission.h"

#include "app/backend/Server.h"
#include "app/core/INotificationsPermission.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/sound/AudioSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/StringFormat.h"
#include "app/earning/MoneySafeSystem.h"
#include "app/earning/games/LocalGamesSystem.h"

namespace trelvik {

namespace {

std::optional<GameItemData> GameOf(const MoneySafeMissionData& mission) {
    // Either platform's bundle id may match, and the first match wins. A mission with an empty id
    // matches nothing; without that check it would match a game that has one of its two ids empty.
    for (const GameItemData& game : LocalGamesSystem::Catalogue())
        if (!mission.bundle_id.empty() && (game.bundle_id == mission.bundle_id || game.bundle_id_ios == mission.bundle_id))
            return game;
    return std::nullopt;
}

}  // namespace

void MoneySafeMissionButtonDesign::SetState(MoneySafeMissionState state) {
    // State is a mask of flags: with 10 (2 + 8) the colours apply for PendingClaiming and Claiming
    // but not for Claimed (4). Without a match the colours stay untouched, so another design can
    // own the same images in other states.
    if (!StateInMask(state, State)) return;
    // The engine draws a background in one colour: the gradient's first.
    if (auto* border = Border.Get()) border->color = ActionButtonBorderColor;
    if (auto* background = Background.Get()) background->color = ActionButtonMainColor1;
}

void MoneySafeConditionallyActive::SetState(MoneySafeMissionState state) {
    // Unlike the button design, this acts on every state, since the target must also be hidden
    // when the mask does not match.
    if (auto* target = Target.Get()) target->SetActive(StateInMask(state, State));
}

std::string UI_MoneySafeMission::RewardText(int keys) {
    return std::to_string(keys) + "  <sprite name=" + MoneySafeSystem::MONEY_SAFE_CURRENCY_ICON + ">";
}

void UI_MoneySafeMission::Start() {
    UIBehaviour* behaviour = Object().GetComponentInParent<UIBehaviour>();
    _uiBehaviour = engine::RefTo(behaviour);
    if (behaviour) {
        _onOpen = behaviour->OnOpen.SubscribeScoped([this] { Activate(); });
        // A screen that is already open has raised OnOpen before this subscription, so the row
        // catches up here.
        if (behaviour->IsOpen()) Activate();
    }
    if (auto* button = _actionButton.Get()) {
        // Clear drops every handler already on the button, so a tap runs OnClick alone.
        button->onClick.Clear();
        _click = button->onClick.Subscribe([this] { OnClick(); });
    }
}

void UI_MoneySafeMission::OnDestroy() {
    _onOpen.Reset();
    if (auto* button = _actionButton.Get()) button->onClick.Unsubscribe(_click);
    StopAnimation();
    UI_GenericListItem::OnDestroy();
}

// Runs at each opening because the game may have been installed or removed, or the language
// changed, since the row was last shown.
void UI_MoneySafeMission::Activate() {
    if (!_latestData) return;
    if (auto game = GameOf(*_latestData); game && _actionButtonPlayInstallText) {
        auto* games = LocalGamesSystem::Instance();
        const bool installed = games && games->IsGameInstalled(*game);
        _actionButtonPlayInstallText->SetLocalizationKey(installed ? _playLocalizationKey : _installLocalizationKey);
    }
    if (LocalizationSystem::ResolveLanguage() != _lastLanguageApplied) SetTitle();
}

void UI_MoneySafeMission::SetData(MoneySafeMissionData mission) {
    const bool sameMission = _latestData && _latestData->id == mission.id;
    // Stored before the calls below, as SetTitle reads it and UpdateState takes the claimed flag
    // from it.
    _latestData = mission;
    if (auto* icon = _taskIcon.Get()) icon->SetTexture(MoneySafeSystem::GetImageUrl(mission));
    if (auto* reward = _rewardText.Get()) reward->text = RewardText(mission.keys);
    SetTitle();
    if (sameMission) {
        // The row already shows this mission, so the bar moves on from the displayed value, not
        // from the older stored copy.
        SetProgress(mission.progress, mission.target, true);
        return;
    }
    std::optional<MoneySafeMissionData> old;
    auto* safe = MoneySafeSystem::Instance();
    if (safe && safe->TryGetOldMissionData(mission.id, old) && old) {
        // For a mission new to this row, an old progress of 3 and a current one of 5 with target
        // 10 draw 3 of 10 first, then fill to 5. The first call also sets the value the fill
        // starts from.
        SetProgress(old->progress, mission.target, false);
        SetProgress(mission.progress, mission.target, true);
    } else {
        SetProgress(mission.progress, mission.target, false);
    }
}

void UI_MoneySafeMission::SetTitle() {
    if (!_latestData) return;
    _lastLanguageApplied = LocalizationSystem::ResolveLanguage();
    const std::string format = LocalizationSystem::Localize("milestone_" + _latestData->milestone);
    // A text that cannot be formatted is shown raw rather than leaving the title empty.
    if (auto* title = _titleText.Get())
        title->text = StringFormat::TryFormat(format, {std::to_string(_latestData->target)}).value_or(format);
}

void UI_MoneySafeMission::StopAnimation() {
    if (_progressAnimation.IsValid()) StopRoutine(_progressAnimation);
    _progressAnimation = {};
}

void UI_MoneySafeMission::SetProgress(int current, int target, bool animate) {
    _targetValue = target;
    // A fill left running would later write its own end value over the new one.
    StopAnimation();
    if (!animate) {
        _displayedCurrent = current;
        UpdateState();
        if (auto* bar = _progressBar.Get()) bar->SetProgress(current, target);
        return;
    }
    if (Object().ActiveInHierarchy()) {
        _progressAnimation = StartRoutine(AnimateProgress(current));
    } else {
        // A row that is not active in the scene takes the value at once; the nested call has
        // animate off, so it goes no deeper.
        SetProgress(current, target, false);
    }
}

engine::Routine UI_MoneySafeMission::AnimateProgress(int current) {
    co_await engine::WaitSeconds(ANIMATION_DELAY);
    if (auto* bar = _progressBar.Get())
        co_await bar->AnimateFill(_displayedCurrent, current, UI_ContinousProgress::PROGRESS_ANIMATION_DURATION);
    // The value and state change only after the fill, so a row going from 3 to 5 of 5 looks
    // claimable once the bar is full, not when the data arrives.
    _displayedCurrent = current;
    UpdateState();
}

// Claimed in the data overrides any progress. Otherwise 4 of 5 gives 0.8 and InProgress, while 5
// of 5 gives 1 and PendingClaiming.
void UI_MoneySafeMission::UpdateState() {
    if (_latestData && _latestData->claimed) {
        SetState(MoneySafeMissionState::Claimed);
        return;
    }
    // A target of 0 or less is reached at once.
    const bool reached = _targetValue > 0
                             ? static_cast<float>(_displayedCurrent) / static_cast<float>(_targetValue) >= 1.f
                             : _displayedCurrent >= _targetValue;
    SetState(reached ? MoneySafeMissionState::PendingClaiming : MoneySafeMissionState::InProgress);
}

void UI_MoneySafeMission::SetState(MoneySafeMissionState state) {
    _state = state;
    for (const auto& design : _desigins)
        if (design) design->SetState(state);
}

void UI_MoneySafeMission::OnClick() {
    if (!_latestData) return;
    if (_latestData->progress < _latestData->target) {
        AudioSystem::Play("default_button_sound");
        auto* storage = StorageSystem::Instance();
        auto* config = TR_RemoteConfigSystem::Instance();
        const bool played = storage && !storage->storedPlayedGamesTimestamps.Value().dict.empty();
        const bool newFlow = config && config->notification_popup_new_flow.value;
        auto* notifications = INotificationsPermission::Live();
        // The pre-prompt needs all three: no played game on record, the new flow switched on and a
        // live permission service. Otherwise the game opens directly.
        if (played || !newFlow || !notifications) {
            OpenOrInstall();
            return;
        }
        engine::Ref<UI_MoneySafeMission> self = engine::RefTo(this);
        notifications->ShowNotificationsPrePrompt([self] {
            if (self) self->OpenOrInstall();
        });
        return;
    }
    // A claim on its way, or done, is not sent again.
    if (_state == MoneySafeMissionState::Claimed || _state == MoneySafeMissionState::Claiming) return;
    auto* safe = MoneySafeSystem::Instance();
    if (!safe) return;
    // Set before the request goes out, so a second tap is ignored even if the answer takes a
    // while, and an immediate answer still has the last word on the state.
    SetState(MoneySafeMissionState::Claiming);
    engine::Ref<UI_MoneySafeMission> self = engine::RefTo(this);
    safe->ClaimKeys(_latestData->id, [self](bool success) {
        if (self) self->OnClaimed(success);
    });
}

void UI_MoneySafeMission::OnClaimed(bool success) {
    if (!success) {
        // Works the state out again from the displayed progress, which takes the row out of
        // Claiming; at 5 of 5 it becomes PendingClaiming and can be tapped again.
        UpdateState();
        return;
    }
    if (_diamondAnimationReference) _diamondAnimationReference->SetReference(_diamondIcon.Get());
    // The refresh runs on the safe, which outlives this row and its screen.
    if (auto* safe = MoneySafeSystem::Instance()) safe->RequestRefreshWhenPossible();
}

void UI_MoneySafeMission::OpenOrInstall() {
    if (!_latestData) return;
    auto game = GameOf(*_latestData);
    // A mission whose game is not in the catalogue opens nothing and logs no launch.
    if (!game) return;
    if (auto* safe = MoneySafeSystem::Instance()) safe->LogEvent("safe_game_launch", &*_latestData);
    if (auto* games = LocalGamesSystem::Instance()) games->OpenStoreOrGame(*game, false, false);
}

}  // namespace trelvik
