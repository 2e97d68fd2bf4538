#pragma once

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "app/ui/elements/UI_DownloadedTexture.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace trelvik {

// The questionnaire screen shown before the store page of the game last
// tapped (LocalGamesSystem::LastClickedGame): its name, its description
// ("<game_key>_desc"), the questionnaire's note ("<game_key>_questionnaire_info")
// and its hyper picture. Without a game the screen shows nothing and its
// continue only goes back.
class UI_QuestionnaireController : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<engine::Text> _gameName;
    engine::Ref<engine::Text> _gameDescription;
    engine::Ref<engine::Text> _questionnaireInfo;
    engine::Ref<UI_DownloadedTexture> _picture;

    void Activate() override;
    // Back one UI state, then the game's store page (or the game itself when
    // it is installed).
    void ContinueToStore();
};

}  // namespace trelvik
