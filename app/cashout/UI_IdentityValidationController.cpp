/*
 * Copies the title, info and two button captions from the remote configuration into the screen's
 * text objects, ahead of the base activation.
 */
#include "app/cashout/UI_IdentityValidationController.h"

#include <string>

#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/ui/localization/LocalizationActivation.h"

namespace trelvik {

namespace {
// A reference without a live object is skipped, so the other captions are still filled.
void Set(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (auto* live = text.Get()) live->text = value;
}
}  // namespace

void UI_IdentityValidationController::Activate(bool onBack, UIStateBase* newState, UIStateBase* oldState) {
    FillTexts();
    UIBehaviour::Activate(onBack, newState, oldState);
}

void UI_IdentityValidationController::FillTexts() {
    auto* config = TR_RemoteConfigSystem::Instance();
    if (!config) return;
    const auto& texts = config->identity_validation_texts.value;
    // The key is the language's name as SupportedLanguages spells it, so the configuration's
    // entries must use that same spelling to be found.
    auto found = texts.find(std::string(SupportedLanguages::Name(LocalizationActivation::CurrentLanguage())));
    if (found == texts.end()) found = texts.find(std::string(SupportedLanguages::Name(SupportedLanguage::English)));
    if (found == texts.end()) return;
    Set(_title, found->second.title);
    Set(_info, found->second.info);
    Set(_acceptButton, found->second.accept_button);
    Set(_declineButton, found->second.decline_button);
}

}  // namespace trelvik
