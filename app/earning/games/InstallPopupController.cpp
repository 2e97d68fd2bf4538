/*
 * Fills the install popup from the static game and update flag, and passes the button press on to
 * the games system. Activate writes the texts and the picture, or schedules a step back when no
 * game was handed in; the press reads the same static values again.
 */
#include "app/earning/games/InstallPopupController.h"

#include "app/core/localization/LocalizationSystem.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/utils/StringFormat.h"
#include "app/earning/games/GameEntryTexts.h"
#include "app/earning/games/LocalGamesSystem.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/elements/UI_DownloadedTexture.h"

namespace trelvik {

void InstallPopupController::Activate(bool onBack, UIStateBase* newState, UIStateBase* oldState) {
    UIBehaviour::Activate(onBack, newState, oldState);
    if (!SelectedGameItemData) {
        // Nothing to offer: the popup goes back rather than showing empty.
        TrelvikLogger::Log([] { return std::string("SelectedGameItemData is null"); }, LogSeverity::Error);
        // Waits a frame, then goes back only if this popup's state is still the active one, so a
        // state opened in the meantime is not closed by mistake.
        GetWorld().Routines().Delay(
            0,
            [newState] {
                if (auto* ui = TR_UISystem::Instance(); ui && ui->ActiveState() == newState) ui->OnBack();
            },
            this);
        return;
    }
    const GameItemData& game = *SelectedGameItemData;
    if (auto* title = _titleLabel.Get()) title->text = Title(game);
    if (auto* description = _descriptionLabel.Get())
        description->text = LocalizationSystem::Localize(std::string("install_popup_") + Platform + "_desc");
    if (auto* label = _buttonLabel.Get()) label->text = LocalizationSystem::Localize(IsUpdate ? _updateKey : _installKey);
    // Without an image link the picture keeps whatever it showed before.
    if (auto* image = _image.Get(); image && !game.link_explore_more_image.empty())
        image->SetTexture(game.link_explore_more_image);
}

std::string InstallPopupController::Title(const GameItemData& game) {
    const std::string format = LocalizationSystem::Localize(std::string("install_popup_") + Platform + "_title");
    const std::string name = GameEntryTexts::Title(game);
    // If the name cannot be inserted, the unformatted translation is shown instead of an empty
    // title.
    return StringFormat::TryFormat(format, {name}).value_or(format);
}

void InstallPopupController::OnInstallButtonPressed() {
    auto* games = LocalGamesSystem::Instance();
    if (!games || !SelectedGameItemData) return;
    // The popup closes in the call; the game is kept for it.
    const GameItemData game = *SelectedGameItemData;
    games->InstallGameAndroid(game, IsUpdate);
}

}  // namespace trelvik
