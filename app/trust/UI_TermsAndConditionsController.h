#pragma once

#include "app/ui/behaviours/UIBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace trelvik {

// The behaviour of one of the app's consent screens (the terms screen or the
// deny-confirmation screen). Each time its screen opens it fills the title,
// the info text and both button captions from "terms_and_conditions_texts" in
// the user's language (English when that language is missing): the info text
// for the consent kit's flow (gdpr_info) or the app's own (non_gdpr_info).
// Without texts for the language and for English the screen keeps its texts.
class UI_TermsAndConditionsController : public UIBehaviour {
public:
    enum class TermsAndConditionsScreen { MainScreen = 0, ConfirmDenialScreen = 1 };

    // ---- designer data
    TermsAndConditionsScreen _screen = TermsAndConditionsScreen::MainScreen;
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _info;
    engine::Ref<engine::Text> _acceptButton;
    engine::Ref<engine::Text> _declineButton;

    void Activate(bool onBack, UIStateBase* newState, UIStateBase* oldState) override;
    using UIBehaviour::Activate;

    // Fills the texts as the screen's opening does.
    void FillTexts();
};

}  // namespace trelvik
