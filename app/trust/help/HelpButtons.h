#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "app/ui/elements/ButtonElement.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace trelvik {

// Opens the FAQ page ("faq_localized_links") in the user's language.
class UI_FAQButton : public ButtonElement {
protected:
    void OnButtonClick() override;
};

// Opens the privacy policy ("privacy_policy_localized_links").
class UI_PrivacyPolicyButton : public ButtonElement {
protected:
    void OnButtonClick() override;
};

// Opens the terms ("terms_and_conditions_localized_links"), else the
// website's terms page.
class UI_TermsAndConditionsButton : public ButtonElement {
protected:
    void OnButtonClick() override;
};

// Shows the FAQ elements unless "disable_faq_button" is set.
class UI_FAQButtonEnabler : public UIBehaviourComponent {
public:
    // ---- designer data
    std::vector<engine::Ref<engine::Node>> _faqButtonElements;

    void Activate() override;
};

// Notes where the user asked for contact.
class UI_ContactUsLocationButton : public ButtonElement {
public:
    // ---- designer data
    std::string _location;

protected:
    void OnButtonClick() override;
};

// The time left of a temporary ban, on the ban screen. When it has run out
// it goes back one screen and asks again: the user's data when the app is
// initialised, else the server phase anew. It acts once per activation,
// however long its screen takes to close.
class UI_CountdownText : public ComplexComponent {
public:
    static constexpr int kServerPhaseTimeout = 2147483647;

    bool HasActed() const { return _acted; }
    // One frame of the countdown with the time left (none: no ban end):
    // shows it and, the first time it is up, acts.
    void Tick(std::optional<std::chrono::seconds> remaining);

protected:
    void OnEnable() override { _acted = false; }
    void Update() override;
    // Back one screen, then the user's data or the server phase again.
    virtual void OnExpired();

private:
    bool _acted = false;
};

}  // namespace trelvik
