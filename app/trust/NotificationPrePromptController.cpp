/*
 * Translates the three pre-prompt labels through their keys at each activation, after the base
 * class has activated; a label that is not set is skipped.
 */
#include "app/trust/NotificationPrePromptController.h"

#include "app/core/localization/LocalizationSystem.h"

namespace trelvik {

void NotificationPrePromptController::Activate(bool onBack, UIStateBase* newState, UIStateBase* oldState) {
    UIBehaviour::Activate(onBack, newState, oldState);
    if (auto* title = _titleLabel.Get()) title->text = LocalizationSystem::Localize(_titleKey);
    if (auto* info = _infoLabel.Get()) info->text = LocalizationSystem::Localize(_infoKey);
    if (auto* button = _buttonLabel.Get()) button->text = LocalizationSystem::Localize(_buttonKey);
}

}  // namespace trelvik
