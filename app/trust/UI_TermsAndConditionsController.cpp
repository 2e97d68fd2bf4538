/*
 * Picks the remote texts for a consent screen and writes them to its labels. The choice narrows in
 * three steps: language, then screen, then the info text that fits the user's consent flow.
 * Whenever no texts are found, it returns before writing anything, so the labels are never half
 * filled.
 */
#include "app/trust/UI_TermsAndConditionsController.h"

#include <string>

#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/trust/ConsentManagementSystem.h"
#include "app/ui/localization/LocalizationActivation.h"

namespace trelvik {

namespace {
void LogDebug(std::string message) {
    UILogger::Log([message = std::move(message)] { return message; }, LogSeverity::Debug);
}

// A label that is not assigned or no longer exists is skipped; the others are still filled.
void Set(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (auto* live = text.Get()) live->text = value;
}
}  // namespace

// The texts are written before the base class activates the screen.
void UI_TermsAndConditionsController::Activate(bool onBack, UIStateBase* newState, UIStateBase* oldState) {
    FillTexts();
    UIBehaviour::Activate(onBack, newState, oldState);
}

void UI_TermsAndConditionsController::FillTexts() {
    auto* config = TR_RemoteConfigSystem::Instance();
    // An absent value reads as no language at all.
    if (!config || config->terms_and_conditions_texts.value.empty()) {
        LogDebug("Terms and conditions texts are not set in remote config");
        return;
    }
    const auto& texts = config->terms_and_conditions_texts.value;
    auto found = texts.find(std::string(SupportedLanguages::Name(LocalizationActivation::CurrentLanguage())));
    if (found == texts.end()) {
        LogDebug("Terms and conditions texts are not set in remote config for current language, will try to "
                 "fallback to english");
        // The fallback takes the whole English entry. It does not work per text: a language that
        // is present but has an empty title shows that empty title.
        found = texts.find(std::string(SupportedLanguages::Name(SupportedLanguage::English)));
        if (found == texts.end()) {
            LogDebug("Terms and conditions texts are not set in remote config for english language");
            return;
        }
    }
    const TermsAndConditionsItem& item = _screen == TermsAndConditionsScreen::MainScreen
                                             ? found->second.main_screen
                                             : found->second.confirm_denial_screen;
    auto* consent = ConsentManagementSystem::Instance();
    // Without a consent system this is false, and the screen shows non_gdpr_info.
    const bool gdpr = consent && consent->RequiresCmpConsent();
    Set(_title, item.title);
    Set(_info, gdpr ? item.gdpr_info : item.non_gdpr_info);
    Set(_acceptButton, item.accept_button);
    Set(_declineButton, item.decline_button);
}

}  // namespace trelvik
