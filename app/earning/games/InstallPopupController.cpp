#include "app/earning/games/InstallPopupController.h"

#include "app/core/localization/LocalizationSystem.h"
#include "app/earning/games/GameEntryTexts.h"
#include "app/earning/games/LocalGamesSystem.h"
#include "app/ui/elements/UI_DownloadedTexture.h"

namespace trelvik {

void InstallPopupController::Activate(bool onBack, UIStateBase* newState, UIStateBase* oldState) {
    UIBehaviour::Activate(onBack, newState, oldState);
    if (!SelectedGameItemData) return;
    const GameItemData& game = *SelectedGameItemData;
    if (auto* title = _titleLabel.Get()) title->text = GameEntryTexts::Title(game);
    if (auto* description = _descriptionLabel.Get()) description->text = GameEntryTexts::Description(game);
    if (auto* label = _buttonLabel.Get()) label->text = LocalizationSystem::Localize(IsUpdate ? _updateKey : _installKey);
    if (auto* image = _image.Get(); image && !game.link_explore_more_image.empty())
        image->SetTexture(game.link_explore_more_image);
}

void InstallPopupController::OnInstallButtonPressed() {
    auto* games = LocalGamesSystem::Instance();
    if (!games || !SelectedGameItemData) return;
    // The popup closes in the call; the game is kept for it.
    const GameItemData game = *SelectedGameItemData;
    games->InstallGameAndroid(game, IsUpdate);
}

}  // namespace trelvik
