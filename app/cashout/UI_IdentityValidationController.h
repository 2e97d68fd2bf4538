#pragma once

#include "app/ui/behaviours/UIBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace trelvik {

// The behaviour of the identity-verification consent screen. Each time the
// screen opens it takes the "identity_validation_texts" entry of the stored
// language, else of English, for its title, info and both button captions;
// with neither the designer's texts stay.
class UI_IdentityValidationController : public UIBehaviour {
public:
    // ---- designer data
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _info;
    engine::Ref<engine::Text> _acceptButton;
    engine::Ref<engine::Text> _declineButton;

    void Activate(bool onBack, UIStateBase* newState, UIStateBase* oldState) override;
    using UIBehaviour::Activate;

    void FillTexts();
};

}  // namespace trelvik
