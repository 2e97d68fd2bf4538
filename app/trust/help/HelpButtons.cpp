/*
 * Opens the help pages, sets the contact location, shows or hides the FAQ elements and runs the
 * ban screen's countdown. Page addresses pass through DecodeEntities and then OpenSafe. For the
 * countdown, Update works out the time left and hands it to Tick, which paints it and calls
 * OnExpired once when it runs out. After that _acted keeps both from doing more.
 */
#include "app/trust/help/HelpButtons.h"

#include <chrono>

#include "app/backend/Server.h"
#include "app/core/IStartupState.h"
#include "app/core/localization/LocalizationExtensions.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/trust/help/LocalizedLinks.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/UICommander.h"
#include "app/ui/generic/ContactUsLocation.h"

namespace trelvik {

namespace {

void OpenOrLog(const std::optional<std::string>& address, const char* what) {
    if (address) {
        LocalizedLinks::OpenSafe(LocalizedLinks::DecodeEntities(*address));
        return;
    }
    // The lambda captures only the pointer, which stays valid because the callers pass string
    // literals.
    TrelvikLogger::Log([what] { return std::string("There is no address for the ") + what + " page"; },
                       LogSeverity::Warning);
}

}  // namespace

void UI_FAQButton::OnButtonClick() { OpenOrLog(LocalizedLinks::FaqAddress(), "FAQ"); }

void UI_PrivacyPolicyButton::OnButtonClick() { OpenOrLog(LocalizedLinks::PrivacyPolicyAddress(), "privacy policy"); }

void UI_TermsAndConditionsButton::OnButtonClick() {
    // The terms lookup gives a plain string and not an optional, so there is no branch for a
    // missing address.
    LocalizedLinks::OpenSafe(LocalizedLinks::DecodeEntities(LocalizedLinks::TermsAddressOrWebsite()));
}

void UI_FAQButtonEnabler::Activate() {
    UIBehaviourComponent::Activate();
    auto* config = TR_RemoteConfigSystem::Instance();
    // Without a remote config the FAQ elements are shown.
    const bool shown = !(config && config->disable_faq_button.value);
    for (auto& element : _faqButtonElements)
        if (auto* node = element.Get()) node->SetActive(shown);
}

void UI_ContactUsLocationButton::OnButtonClick() { ContactUsLocation::location = _location; }

void UI_CountdownText::Update() {
    if (_acted) return;
    auto* server = Server::Instance();
    auto* commander = UICommander::Instance();
    const auto end = server ? server->VpnBanExpiresAt() : std::nullopt;
    // With no ban end or another screen showing, the text is emptied and expiry is not triggered,
    // even if the ban's end has passed.
    if (!end || !commander || commander->ShownScreen() != UICommander::kBanScreen) {
        Tick(std::nullopt);
        return;
    }
    // Rounding down means the last partial second counts as expired: 0.4 s left becomes 0.
    Tick(std::chrono::floor<std::chrono::seconds>(*end - Server::SynchedTimeUtcNow()));
}

void UI_CountdownText::Tick(std::optional<std::chrono::seconds> remaining) {
    auto* text = Object().GetComponent<engine::Text>();
    if (!remaining) {
        if (text && !text->text.empty()) text->SetText(std::string());
        return;
    }
    if (_acted) return;
    if (text) {
        // Clamped for display only, so a late tick paints zeros and no negative time. Each unit is
        // then taken from what the larger ones leave: 93784 s gives 1 day, 2 hours, 3 minutes and
        // 4 seconds.
        const auto left = std::max(*remaining, std::chrono::seconds(0));
        const auto days = std::chrono::floor<std::chrono::days>(left);
        const auto hours = std::chrono::floor<std::chrono::hours>(left - days);
        const auto minutes = std::chrono::floor<std::chrono::minutes>(left - days - hours);
        const auto seconds = left - days - hours - minutes;
        text->SetText(LocalizationExtensions::GetLocalizedTime(3, static_cast<int>(days.count()),
                                                              static_cast<int>(hours.count()),
                                                              static_cast<int>(minutes.count()),
                                                              static_cast<int>(seconds.count())));
    }
    // Stands outside the text check, so expiry also works on an object without a text.
    if (remaining->count() > 0) return;
    // Set before OnExpired, which changes the UI state, so a tick reached from there cannot expire
    // a second time.
    _acted = true;
    OnExpired();
}

void UI_CountdownText::OnExpired() {
    if (auto* ui = TR_UISystem::Instance()) ui->OnBack();
    auto* startup = IStartupState::Live();
    // An initialized startup only needs the user data requested again; one that is not goes
    // through its server phase. With no live startup, going back is all that happens.
    if (startup && startup->IsInitialized()) {
        if (auto* server = Server::Instance()) server->RequestUserData();
    } else if (startup) {
        startup->InitializeServer(kServerPhaseTimeout);
    }
}

}  // namespace trelvik
