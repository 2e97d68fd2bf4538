/*
 * Boots the app with consent accepted, then opens the terms screen and the screen that confirms a
 * refusal, and checks their texts, their buttons, the events they log and the decision they store.
 * The tests steer the screens through the GDPR flag of the consent system, the texts in the remote
 * configuration and the language in storage, all set before a screen is opened. Taps go through
 * the event system, so a covered button fails the test. A confirmed refusal reloads the start-up,
 * after which the system pointers kept by the fixture must not be used. The last test covers the
 * profile's consent form and its button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/scenes/AppUIStates.h"
#include "app/trust/ConsentManagementSystem.h"
#include "app/trust/UI_ConsentManagementButton.h"
#include "app/trust/UI_ProfileConsentForm.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "tests/app/startup/StartupTestSupport.h"

namespace trelvik::testing {
namespace {

// Laid out as language, screen, then text key. The GDPR and plain infos differ everywhere, so a
// test can tell which one was picked. Spanish and French are left out on purpose of the fallback
// cases, which need a language without texts.
constexpr const char* kTexts = R"({
  "English": {"main_screen": {"title": "Terms", "gdpr_info": "GDPR info", "non_gdpr_info": "Plain info",
                              "accept_button": "Accept", "decline_button": "Decline"},
              "confirm_denial_screen": {"title": "Sure?", "gdpr_info": "GDPR loss", "non_gdpr_info": "Plain loss",
                                        "accept_button": "Accept after all", "decline_button": "Decline anyway"}},
  "German": {"main_screen": {"title": "Bedingungen", "gdpr_info": "DSGVO", "non_gdpr_info": "Hinweis",
                             "accept_button": "Annehmen", "decline_button": "Ablehnen"},
             "confirm_denial_screen": {"title": "Sicher?", "gdpr_info": "DSGVO weg", "non_gdpr_info": "weg",
                                       "accept_button": "Doch annehmen", "decline_button": "Trotzdem"}}
})";

// The booted app, its start-up held in the server phase (the consent kit
// accepted), with the consent screens opened by hand.
class TermsScreens : public AppFixture {
protected:
    // A failed ASSERT in SetUp makes googletest skip the test body, so the tests may use
    // consentSystem without a null check.
    void SetUp() override {
        AppFixture::SetUp();
        // Has to come before Boot, so that the kit already reports the variant when the app starts
        // and asks it.
        if (optOutVariant) consent->SetLegalVariant(kits::ConsentLegalVariant::Ccpa);
        Boot({});
        // Instance() is checked first because the system does not have to exist yet in the first
        // frames of the wait.
        ASSERT_TRUE(world->RunUntil([] { return ConsentManagementSystem::Instance() &&
                                                ConsentManagementSystem::Instance()->IsConsentGiven(); },
                                    30));
        consentSystem = ConsentManagementSystem::Instance();
        config = TR_RemoteConfigSystem::Instance();
        // Replaces the texts after the boot; a screen picks them up when it is next opened.
        config->terms_and_conditions_texts.LoadFromString(kTexts);
    }

    AppUIStates& States() { return AppUIStates::Of(*world); }

    // Gives null while no behaviour is mapped to the state. Text, Shown and Tap use the result
    // directly, so they are meant for screens that are part of the booted scene.
    engine::Node* Content(const UIStateBase& state) {
        auto* behaviour = UIBehaviour::Mapped(&state);
        return behaviour ? behaviour->GetUIStateData().Content() : nullptr;
    }
    std::string Text(const UIStateBase& state, const std::string& path) {
        auto* node = Content(state)->Find(path);
        auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    // Looks at the whole parent chain, so a button under a hidden parent counts as not shown, and
    // so does one that does not exist.
    bool Shown(const UIStateBase& state, const std::string& button) {
        auto* node = Content(state)->Find(button);
        return node && node->ActiveInHierarchy();
    }
    void Open(UIState& state) {
        state.Activate(false);
        world->RunFor(1);
    }
    // True when the click landed on this very node, not on something above it. Time does not
    // advance here, unlike in Open, so a caller that expects a screen change has to run the world
    // itself.
    bool Tap(const UIStateBase& state, const std::string& button) {
        auto* node = Content(state)->Find(button);
        auto* events = engine::EventSystem::Current(*world);
        return node && events && events->TapNode(*node).clicked == node;
    }
    // The "status" values of the events with this name, in the order they were logged.
    std::vector<std::string> Screens(const std::string& eventName) const {
        std::vector<std::string> statuses;
        for (const auto& event : events)
            if (event.name == eventName) statuses.push_back(event.Parameter("status"));
        return statuses;
    }

    // Read once, at the start of SetUp, so a derived fixture has to set it before calling the base
    // SetUp.
    bool optOutVariant = false;
    // Belongs to the start-up that SetUp waited for; a confirmed refusal replaces that start-up.
    ConsentManagementSystem* consentSystem = nullptr;
    TR_RemoteConfigSystem* config = nullptr;
};

// The same where the consent kit reports the opt-out (CCPA) variant.
class TermsScreensWithOptOut : public TermsScreens {
protected:
    void SetUp() override {
        optOutVariant = true;
        TermsScreens::SetUp();
    }
};

// With the GDPR flow off, the opt-out variant alone brings the refusal button to the confirmation
// screen, while the terms screen still goes by the GDPR flag.
TEST_F(TermsScreensWithOptOut, OutsideTheGdprFlowTheConfirmationOffersTheRefusalWhereTheKitAllowsOptingOut) {
    consentSystem->SetRequiresCmpConsent(false);
    ASSERT_EQ(consentSystem->IsAbleToOptOut(), true);
    Open(States().consentDeclineConfirmation);
    EXPECT_TRUE(Shown(States().consentDeclineConfirmation, "ConfirmDenialButton"));
    Open(States().termsAndConditions);
    EXPECT_FALSE(Shown(States().termsAndConditions, "RejectButton")) << "the terms screen offers none";
}

TEST_F(TermsScreens, TheTextsComeFromTheUsersLanguageThenEnglishAndStayWithoutEither) {
    struct Case {
        const char* name;
        const char* texts;  // null: keep kTexts
        SupportedLanguage language;
        // Chooses between the gdpr_info and the non_gdpr_info text of both screens.
        bool gdpr;
        std::vector<std::string> main;     // title, info, accept, decline
        std::vector<std::string> confirm;  // the same
    };
    // The order of the rows matters, as the last two expect the texts left on the screens by the
    // Spanish row. The French row shows this best: it runs with the GDPR flag on, yet expects
    // "Plain info", because no text is written when neither the user's language nor English is
    // found. Had English been applied, it would read "GDPR info".
    const std::vector<Case> cases{
        {"German, GDPR", nullptr, SupportedLanguage::German, true,
         {"Bedingungen", "DSGVO", "Annehmen", "Ablehnen"}, {"Sicher?", "DSGVO weg", "Doch annehmen", "Trotzdem"}},
        {"Spanish falls back to English", nullptr, SupportedLanguage::Spanish, false,
         {"Terms", "Plain info", "Accept", "Decline"}, {"Sure?", "Plain loss", "Accept after all", "Decline anyway"}},
        {"no English either: unchanged", R"({"German": {}})", SupportedLanguage::Spanish, false,
         {"Terms", "Plain info", "Accept", "Decline"}, {"Sure?", "Plain loss", "Accept after all", "Decline anyway"}},
        {"absent: unchanged", "", SupportedLanguage::French, true,
         {"Terms", "Plain info", "Accept", "Decline"}, {"Sure?", "Plain loss", "Accept after all", "Decline anyway"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.texts) config->terms_and_conditions_texts.LoadFromString(c.texts);
        if (c.texts && std::string(c.texts).empty()) config->terms_and_conditions_texts.value.clear();
        // Language and flag are set before the screens open. The two screens are then opened in
        // turn, so neither is still the active one when its turn comes and both are filled anew
        // for each row.
        StorageSystem::Instance()->storedCurrentLanguage.SetValue(c.language);
        consentSystem->SetRequiresCmpConsent(c.gdpr);
        for (auto [state, expected] : {std::pair{&States().termsAndConditions, &c.main},
                                       std::pair{&States().consentDeclineConfirmation, &c.confirm}}) {
            Open(*state);
            // The refusal button has a different name on each screen; the other paths are the
            // same.
            const std::string second = state == &States().termsAndConditions ? "RejectButton" : "ConfirmDenialButton";
            EXPECT_EQ(Text(*state, "Title"), (*expected)[0]);
            EXPECT_EQ(Text(*state, "Info"), (*expected)[1]);
            EXPECT_EQ(Text(*state, "AcceptButton/Label"), (*expected)[2]);
            EXPECT_EQ(Text(*state, second + "/Label"), (*expected)[3]);
        }
    }
}

// Goes through both flows in one boot: with the flag on, both screens offer a refusal, and after
// it is switched off the reopened screens drop it. The note on the terms screen changes along with
// the flag.
TEST_F(TermsScreens, TheRefusalButtonsShowOnlyInTheGdprFlowWhenTheKitHasNoOptOutVariant) {
    consentSystem->SetRequiresCmpConsent(true);
    Open(States().termsAndConditions);
    EXPECT_TRUE(Shown(States().termsAndConditions, "RejectButton"));
    EXPECT_EQ(Text(States().termsAndConditions, "FlowNote"), "You can change your choice at any time in your profile.");
    Open(States().consentDeclineConfirmation);
    EXPECT_TRUE(Shown(States().consentDeclineConfirmation, "ConfirmDenialButton"));

    consentSystem->SetRequiresCmpConsent(false);
    Open(States().termsAndConditions);
    EXPECT_FALSE(Shown(States().termsAndConditions, "RejectButton"));
    EXPECT_EQ(Text(States().termsAndConditions, "FlowNote"),
              "Tap Accept to agree to the terms of service and the privacy policy.");
    // The served kit reports the default variant: no opt-out.
    Open(States().consentDeclineConfirmation);
    EXPECT_FALSE(Shown(States().consentDeclineConfirmation, "ConfirmDenialButton"));
}

// The terms screen logs as screen_1 and the confirmation as screen_2. The first visit gives
// screen_1_shown and screen_1_accept, the second screen_1_shown, and the reject tap then
// screen_2_shown followed by screen_1_reject. The final tap on the confirmation adds nothing to
// this list.
TEST_F(TermsScreens, TheButtonsDecideLogAndCloseAReopenedScreenThatIsAlreadyDecided) {
    consentSystem->SetRequiresCmpConsent(true);
    // The boot itself ends with consent given, so changes are counted from here and not from zero.
    const int changesBefore = Count("changed_consent");
    // Reopened after consent was given: accept goes back and changes nothing.
    Open(States().termsAndConditions);
    ASSERT_TRUE(Tap(States().termsAndConditions, "AcceptButton"));
    world->RunFor(1);
    EXPECT_NE(TR_UISystem::Instance()->ActiveState(), &States().termsAndConditions);
    EXPECT_EQ(Count("changed_consent"), changesBefore);

    // Reject: the terms screen closes, the deny-confirmation opens, nothing is decided yet.
    Open(States().termsAndConditions);
    ASSERT_TRUE(Tap(States().termsAndConditions, "RejectButton"));
    world->RunFor(1);
    EXPECT_EQ(TR_UISystem::Instance()->ActiveState(), &States().consentDeclineConfirmation);
    // Rejecting is just a request at this point: consent still stands until the confirmation
    // screen is tapped.
    EXPECT_TRUE(consentSystem->IsConsentGiven());
    // From this tap on, the storage is read through Instance() again, as the reload replaces the
    // systems.
    ASSERT_TRUE(Tap(States().consentDeclineConfirmation, "ConfirmDenialButton"));
    // The refusal reloads the start-up that went online: read the fresh systems.
    world->RunFrames(3);
    ASSERT_NE(StorageSystem::Instance(), nullptr);
    EXPECT_EQ(StorageSystem::Instance()->GetTermsAndConditionsStatus(), TermsAndConditionsStatus::Declined);
    // One change in total: the accept on an already accepted consent added none, and the confirmed
    // refusal added one. The event record survives the reload, so the earlier count still
    // compares.
    EXPECT_EQ(Count("changed_consent"), changesBefore + 1);
    // Events wait for the decision like every other; the refusal drops them,
    // but the app logged them.
    EXPECT_EQ(Screens("terms_and_conditions_gdpr"),
              (std::vector<std::string>{"screen_1_shown", "screen_1_accept", "screen_1_shown", "screen_2_shown",
                                        "screen_1_reject"}))
        << "reject opens the confirmation, then logs";
}

TEST_F(TermsScreens, TheProfileConsentFormFollowsTheGdprFlowAndItsButtonOpensTheKitsSecondLayer) {
    consentSystem->SetRequiresCmpConsent(true);
    engine::Node* form = nullptr;
    UI_ConsentManagementButton* button = nullptr;
    world->Build([&] {
        form = world->CreateObject("ProfileConsentForm");
        form->AddComponent<UI_ProfileConsentForm>();
        engine::Node* node = form->CreateChild("ConsentManagementButton");
        // The plain Button goes on the node first, as the consent component beside it acts on that
        // button's taps.
        node->AddComponent<engine::Button>();
        button = &node->AddComponent<UI_ConsentManagementButton>();
    });
    EXPECT_TRUE(form->ActiveSelf());
    // The flag is followed by raising OnRefresh, the signal on which the form looks at the flag
    // again.
    consentSystem->SetRequiresCmpConsent(false);
    consentSystem->OnRefresh.Raise();
    EXPECT_FALSE(form->ActiveSelf());
    // The form is brought back before the tap, so the button is used while it is visible.
    consentSystem->SetRequiresCmpConsent(true);
    consentSystem->OnRefresh.Raise();
    ASSERT_TRUE(form->ActiveSelf());

    // Compared as a difference, so layers shown earlier do not matter.
    const int shown = consent->SecondLayerShown();
    // Calls the button directly and not through the event system, so the form built here needs no
    // place on a real screen.
    button->Object().GetComponent<engine::Button>()->Invoke();
    EXPECT_EQ(consent->SecondLayerShown(), shown + 1);
    EXPECT_NE(Find("funnel_event", "profile_consent_form_tapped"), nullptr);
}

}  // namespace
}  // namespace trelvik::testing
