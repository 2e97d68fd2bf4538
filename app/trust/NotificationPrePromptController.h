#pragma once

#include <string>

#include "app/ui/behaviours/UIBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace trelvik {

// One version of the notifications pre-prompt: its title, text and button,
// translated when it opens. Closing it (button or close) lets the
// notifications system ask for the permission.
class NotificationPrePromptController : public UIBehaviour {
public:
    // ---- designer data
    engine::Ref<engine::Text> _titleLabel;
    engine::Ref<engine::Text> _infoLabel;
    engine::Ref<engine::Text> _buttonLabel;
    std::string _titleKey;
    std::string _infoKey;
    std::string _buttonKey = "notification_preprompt_button";

    void Activate(bool onBack, UIStateBase* newState, UIStateBase* oldState) override;
    using UIBehaviour::Activate;
};

}  // namespace trelvik
