#include <gtest/gtest.h>

#include <string>

#include "app/backend/UserIdentificationSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/startup/ReinitSystem.h"
#include "app/trust/ConsentManagementSystem.h"
#include "tests/e2e/startup/ServerPhaseTestSupport.h"

namespace trelvik::testing {
namespace {

// The consent flows inside the whole start-up, against the development
// backend; the consent screens are the app's own, tapped as a user would.
class ConsentFlows : public ServerPhaseTest {
protected:
    void Serve(const std::string& consentManagementData) {
        remoteConfig->SetServedValue("consent_management_data", consentManagementData);
    }

    // Boots against the backend with nobody answering the app's screens.
    void BootWithoutScreenUser() {
        BootAgainstBackend();
        screensUser.reset();
    }

    bool Shows(const UIStateBase& state) { return Active() == &state; }

    // Taps a button of the open consent screen once it has moved in.
    bool TapOnScreen(const UIStateBase& state, const std::string& button) {
        world->RunFor(0.5);
        auto* behaviour = UIBehaviour::Mapped(&state);
        auto* node = behaviour ? behaviour->GetUIStateData().Content()->Find(button) : nullptr;
        auto* events = engine::EventSystem::Current(*world);
        return node && node->ActiveInHierarchy() && events && events->TapNode(*node).clicked == node;
    }

    bool StartUpEnded() { return ReinitSystem::Instance() && ReinitSystem::Instance()->IsInitialized(); }

    int Consents(const std::string& result) const {
        int count = 0;
        for (const auto& event : events)
            if (event.name == "changed_consent" && event.Parameter("consent_result") == result) ++count;
        return count;
    }
};

TEST_F(ConsentFlows, OutsideTheGdprFlowTheOnlineStartUpRunsAndTheTermsScreenWaitsForAcceptAtStepTen) {
    StartBackend();
    Serve(R"({"cmp_enabled": true, "requires_cmp_consent": false})");
    BootWithoutScreenUser();
    ASSERT_TRUE(RunUntilWall([&] { return Shows(States().termsAndConditions); }));
    EXPECT_NE(Server::Instance(), nullptr);
    EXPECT_TRUE(Server::Instance()->GetUserStatusCompleted()) << "the online start-up ran before the terms";
    ASSERT_NE(Initialization::Instance(), nullptr);
    EXPECT_TRUE(Initialization::Instance()->IsInitialized()) << "the terms come after the server phase (step 10)";
    // No reject button outside the GDPR flow; the screen stays until accepted.
    EXPECT_FALSE(TapOnScreen(States().termsAndConditions, "RejectButton"));
    world->RunFor(30);
    EXPECT_TRUE(Shows(States().termsAndConditions));
    EXPECT_FALSE(StartUpEnded());

    ASSERT_TRUE(TapOnScreen(States().termsAndConditions, "AcceptButton"));
    ASSERT_TRUE(RunUntilWall([&] { return StartUpEnded() && HomeShown(); }));
    EXPECT_EQ(Consents("given"), 1);
    EXPECT_NE(Find("terms_and_conditions"), nullptr);
    EXPECT_NE(Find("funnel_event", "online_home_screen_displayed"), nullptr);
    // Home cleared the history: the back key never returns to the terms.
    for (const auto& entry : TR_UISystem::Instance()->History())
        EXPECT_NE(entry.state, &States().termsAndConditions);
    TR_UISystem::Instance()->OnBack();
    world->RunFor(1);
    EXPECT_FALSE(Shows(States().termsAndConditions));
}

TEST_F(ConsentFlows, AGdprUserWithTheKitOffRefusesOnTheFallbackScreenAndConfirmsIntoTheOfflineStartUp) {
    StartBackend();
    Serve(R"({"cmp_enabled": false, "requires_cmp_consent": true})");
    BootWithoutScreenUser();
    ASSERT_TRUE(RunUntilWall([&] { return Shows(States().termsAndConditions); }));
    ASSERT_TRUE(TapOnScreen(States().termsAndConditions, "RejectButton")) << "the fallback offers a refusal";
    ASSERT_TRUE(RunUntilWall([&] { return Shows(States().consentDeclineConfirmation); }));
    EXPECT_FALSE(ConsentManagementSystem::Instance()->HasDecided()) << "only the confirmation refuses";
    ASSERT_TRUE(TapOnScreen(States().consentDeclineConfirmation, "ConfirmDenialButton"));
    ASSERT_TRUE(RunUntilWall([&] { return StartUpEnded() && HomeShown(); }));
    EXPECT_EQ(Consents("refused"), 1);
    EXPECT_NE(Find("funnel_event", "offline_home_screen_displayed"), nullptr);
    EXPECT_FALSE(Server::Instance()->GetUserStatusCompleted()) << "no server call offline";
    for (const auto& entry : TR_UISystem::Instance()->History())
        EXPECT_NE(entry.state, &States().consentDeclineConfirmation);
}

TEST_F(ConsentFlows, DenyAllInTheKitThenConfirmingRunsTheOfflineStartUp) {
    StartBackend();
    BootAnswering(false);
    // The served configuration asks for the kit's consent; the kit denies.
    ASSERT_TRUE(RunUntilWall([&] { return StartUpEnded() && HomeShown(); }));
    EXPECT_EQ(screensUser->Presses(), 1) << "the confirm-denial button";
    EXPECT_EQ(Consents("refused"), 1);
    EXPECT_NE(Find("terms_and_conditions_gdpr"), nullptr);
    EXPECT_NE(Find("funnel_event", "offline_home_screen_displayed"), nullptr);
}

TEST_F(ConsentFlows, APartialChoiceWithoutARequiredPurposeIsNoConsent) {
    StartBackend();
    Serve(R"({"cmp_enabled": true, "requires_cmp_consent": true, "required_purposes_ids": [1, 2]})");
    consent->SetTcfData(kits::ConsentTcfData{std::vector<kits::ConsentTcfPurpose>{{1, true, true}}});
    BootWithoutScreenUser();
    consent->SetAnswer(kits::ConsentAnswer::Granular);
    ASSERT_TRUE(RunUntilWall([&] { return Shows(States().consentDeclineConfirmation); }));
    EXPECT_FALSE(ConsentManagementSystem::Instance()->HasDecided());
    // The user changes their mind on the confirmation screen.
    ASSERT_TRUE(TapOnScreen(States().consentDeclineConfirmation, "AcceptButton"));
    ASSERT_TRUE(RunUntilWall([&] { return StartUpEnded() && HomeShown(); }));
    EXPECT_EQ(Consents("given"), 1);
    EXPECT_NE(Find("funnel_event", "online_home_screen_displayed"), nullptr);
}

TEST_F(ConsentFlows, AKitThatDoesNotAnswerHoldsTheStartUpTenSecondsThenTheFallbackScreenAsks) {
    StartBackend();
    consent->SetInitializeDelay(25);
    BootWithoutScreenUser();
    ASSERT_TRUE(RunUntilWall([&] { return Shows(States().termsAndConditions); }));
    const double shownAt = world->Time();
    EXPECT_GE(shownAt, 10.0);
    EXPECT_LT(shownAt, 13.0);
    // The kit's late answer (from the first attempt) does not disturb the screen.
    world->RunFor(20);
    EXPECT_TRUE(Shows(States().termsAndConditions));
    EXPECT_EQ(consent->InitializeCalls(), 2) << "the blocking attempt and one background attempt";
    ASSERT_TRUE(TapOnScreen(States().termsAndConditions, "AcceptButton"));
    ASSERT_TRUE(RunUntilWall([&] { return StartUpEnded() && HomeShown(); }));
    EXPECT_EQ(Consents("given"), 1);
}

TEST_F(ConsentFlows, TheGdprScenarioResetsTheConsentOncePerArming) {
    StartBackend(devbackend::Scenario::Gdpr);
    BootAgainstBackend();
    ASSERT_TRUE(RunUntilWall([&] { return StartUpEnded() && HomeShown(); }));
    EXPECT_EQ(Consents("given"), 2) << "asked again after the one reset";
    EXPECT_EQ(consent->FirstLayerShown(), 2);

    // Later refreshes carry no request: nothing resets, nothing reloads.
    Server::Instance()->RequestUserData();
    world->RunFor(5);
    ASSERT_TRUE(RunUntilWall([&] { return !Server::Instance()->IsLoading(); }));
    world->RunFor(2);
    EXPECT_TRUE(ConsentManagementSystem::Instance()->IsConsentGiven());
    EXPECT_EQ(Consents("given"), 2);

    // Armed again for this user: the next answer resets, the app reloads and
    // asks again. The kit no longer wants consent collected (the user
    // answered it), so this run asks with the terms screen.
    const std::string user = UserIdentificationSystem::Instance()->TrelvikUserIdText();
    ASSERT_TRUE(backend->SetUserScenario(user, devbackend::Scenario::Gdpr));
    Server::Instance()->RequestUserData();
    ASSERT_TRUE(RunUntilWall([&] { return Consents("given") == 3; }));
    ASSERT_TRUE(RunUntilWall([&] { return StartUpEnded() && HomeShown() && ConsentManagementSystem::Instance() &&
                                           ConsentManagementSystem::Instance()->IsConsentGiven(); }));
    EXPECT_EQ(consent->FirstLayerShown(), 2);
    EXPECT_EQ(screensUser->Presses(), 1);
}

}  // namespace
}  // namespace trelvik::testing
