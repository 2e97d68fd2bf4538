/*
 * Fills the questionnaire screen from the game last tapped and leads on to that game.
 * LastClickedGame hands out a copy, or nothing without a games system. Activate uses one copy for
 * all the texts and the picture, while ContinueToStore takes a new one at the tap.
 */
#include "app/trust/feedback/UI_QuestionnaireController.h"

#include <optional>
#include <string>

#include "app/core/localization/LocalizationSystem.h"
#include "app/earning/games/LocalGamesSystem.h"
#include "app/ui/TR_UISystem.h"

namespace trelvik {

namespace {

std::optional<GameItemData> LastClickedGame() {
    auto* games = LocalGamesSystem::Instance();
    return games ? games->LastClickedGame : std::nullopt;
}

void Show(const engine::Ref<engine::Text>& text, std::string value) {
    if (auto* live = text.Get()) live->SetText(std::move(value));
}

}  // namespace

void UI_QuestionnaireController::Activate() {
    UIBehaviourComponent::Activate();
    const auto game = LastClickedGame();
    // Empty strings are written when there is no game, so texts of an earlier one do not remain.
    Show(_gameName, game ? game->app_name : std::string());
    Show(_gameDescription, game ? LocalizationSystem::Localize(game->game_key + "_desc") : std::string());
    Show(_questionnaireInfo,
         game ? LocalizationSystem::Localize(game->game_key + "_questionnaire_info") : std::string());
    if (auto* picture = _picture.Get()) {
        // Cleared first, so the previous game's picture cannot stay up.
        picture->ClearTexture();
        if (game) picture->SetTexture(game->link_hyper_image);
    }
}

void UI_QuestionnaireController::ContinueToStore() {
    // Copied before going back, so nothing that happens while the screen closes can change which
    // game is opened.
    const auto game = LastClickedGame();
    if (auto* ui = TR_UISystem::Instance()) ui->OnBack();
    auto* games = LocalGamesSystem::Instance();
    if (game && games) games->OpenStoreOrGame(*game, false, false);
}

}  // namespace trelvik
