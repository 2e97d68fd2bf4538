/*
 * Handles a tap on a game tile, from the consent check through an optional notifications
 * pre-prompt to opening or installing the game. SetData stores the game and its update flag, which
 * the later steps use. The static helpers take the final action as a callback, so it can run at
 * once or after the pre-prompt.
 */
#include "app/earning/games/GameEntry.h"

#include <utility>

#include "app/core/IConsentState.h"
#include "app/core/INotificationsPermission.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/sound/AudioSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/earning/games/LocalGamesSystem.h"

namespace trelvik {

namespace {

void OpenOrInstall(const GameItemData& game, bool isUpdate) {
    if (auto* games = LocalGamesSystem::Instance()) games->OpenStoreOrGame(game, false, isUpdate);
}

}  // namespace

void GameEntry::SetData(const GameItemData& data) {
    ShowAndroidElements();
    _data = data;
    auto* games = LocalGamesSystem::Instance();
    // Worked out before FireUpdateEvent, since listeners may read it during the event. Without a
    // games system it is false.
    _isUpdate = games && games->IsUpdate(data);
    FireUpdateEvent();
}

void GameEntry::OpenAfterPrePrompt(bool showPrePrompt, std::function<void()> open) {
    auto* notifications = INotificationsPermission::Live();
    if (showPrePrompt && notifications)
        notifications->ShowNotificationsPrePrompt(std::move(open));
    else if (open)
        open();
}

void GameEntry::OnGameButtonPressed() {
    if (auto* consent = IConsentState::Live(); consent && consent->IsConsentRefused()) {
        consent->ShowConfirmationDialog();
        // A refused consent ends the tap here: nothing opens, no pre-prompt is used up and no
        // sound plays.
        return;
    }
    // The game of this tap, kept by value: the tile may show another game,
    // or be gone, by the time the pre-prompt closes.
    if (_data) OpenAfterFirstPrePrompt([game = *_data, isUpdate = _isUpdate] { OpenOrInstall(game, isUpdate); });
    AudioSystem::Play("selection_sound");
}

void GameEntry::OpenAfterFirstPrePrompt(std::function<void()> open) {
    auto* storage = StorageSystem::Instance();
    auto* notifications = INotificationsPermission::Live();
    auto* config = TR_RemoteConfigSystem::Instance();
    // All conditions must hold. If permission is already granted, for example, the action runs at
    // once and the stored flag stays unset, leaving the pre-prompt available for a later tap.
    const bool prePrompt = storage && !storage->storedNotificationPopupOnInstallShown.Value() && notifications &&
                           !notifications->HasPermissions() && config && config->notification_popup_new_flow.value;
    OpenAfterPrePrompt(prePrompt, std::move(open));
    if (prePrompt) {
        // prePrompt can be true only with a storage system present, so the pointer needs no second
        // check.
        storage->storedNotificationPopupOnInstallShown.SetValue(true);
        storage->storedNotificationPopupOnInstallShown.Save();
    }
}

void GameEntry::OpenStoreOrGame() {
    if (_data) OpenOrInstall(*_data, _isUpdate);
}

}  // namespace trelvik
