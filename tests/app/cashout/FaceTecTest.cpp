/*
 * Checks the identity verification that stands between choosing a payout option and creating the
 * payout, with a scripted provider in place of the real component. BuildReadyUser prepares a user
 * who lacks nothing else, CashOut starts the attempt, and the provider's mode decides whether the
 * check passes, fails or is left without a result. The tests then read the popup or screen shown,
 * the retry count, the logged events and the payloads sent to create a payout. FaceTecStarted is
 * shared by all ways a check can end: the first result to arrive clears it, and a later one finds
 * it cleared and is dropped.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/cashout/FaceTec.h"
#include "app/cashout/UI_IdentityValidationController.h"
#include "app/core/lifecycle/Dispatcher.h"
#include "app/core/logging/LogUtils.h"
#include "app/records/remoteconfig/SupportData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenText.h"
#include "tests/app/cashout/CashoutProcessTestSupport.h"

namespace trelvik::testing {
namespace {

// With this option a finished attempt ends on the Tremendous popup, which is how the tests see
// that the payout went through.
const PayoutOptionData kTremendous = Option(2, "Tremendous", "tremendous", 2.5f);
using Mode = ScriptedFaceTecProvider::Mode;

class FaceTecTest : public CashoutProcessTest {
protected:
    // A user with the profile and the e-mail a payout needs, whose payout the backend creates.
    void BuildReadyUser(int supportEvery = 3, bool supportActive = true) {
        BuildProcess();
        StoreProfile();
        StoreEmail(-1, "dev.user@example.test");
        AnswerCreate(CreatedPayout(9));
        SupportData support;
        // By default the support offer opens on each third retry. Tests that need another rhythm,
        // or no offer, pass their own values.
        support.active = supportActive;
        support.supportVerificationFails = supportEvery;
        support.facetec_reason_key = "identity_verification";
        config->support_data.value = support;
    }
    int FaceTecEvents(const std::string& status) const { return EventsNamed("cashout_facetec", "status", status); }
    void Press(const char* button) {
        auto* node = engine::ScreenText::Find(*world, button);
        // A missing button is a fatal failure, but it leaves just this helper; the calling test
        // runs on after it.
        ASSERT_NE(node, nullptr) << button;
        node->GetComponent<engine::Button>()->Invoke();
    }
};

TEST_F(FaceTecTest, APassedCheckGoesOnWithThePayoutAndLogsItsSteps) {
    BuildReadyUser();
    CashOut(kTremendous);

    EXPECT_EQ(Active(), &states->tremendousRequestedPopup);
    EXPECT_EQ(CreatePayloads().size(), 1u);
    // Fatal, because the next line reads the first start and would go out of bounds without one.
    ASSERT_EQ(faceTecProvider->starts.size(), 1u);
    const auto& start = faceTecProvider->starts[0];
    EXPECT_EQ(start.sessionToken, "token-1");
    EXPECT_EQ(start.checkUrl, Api("/user/facetec/check"));
    EXPECT_EQ(start.localization, "en");
    EXPECT_EQ(start.productionKey, "production-key");
    EXPECT_EQ(start.encryptionKey, "encryption-key");
    EXPECT_EQ(FaceTecEvents("success"), 1);
    EXPECT_EQ(EventsNamed("funnel_event", "step", "identity_verification_displayed"), 1);
    EXPECT_EQ(EventsNamed("funnel_event", "step", "identity_verification_completed"), 1);
    EXPECT_EQ(EventsNamed("cashout_process", "status", "facetec"), 1);
    // The flag must be down once the check has ended, or a later result could be taken for that of
    // a running check.
    EXPECT_FALSE(FaceTec::FaceTecStarted.load());
}

TEST_F(FaceTecTest, AFaceAtTheMostAccountsIsWarnedFirstAndThePayoutFollowsThePopup) {
    BuildReadyUser();
    // The face already has 2 of 2 accounts, so the popup speaks of account number 2 + 1 = 3. The
    // check itself passes: closing the warning is enough for the payout to be created.
    faceTecProvider->userAccounts = 2;
    faceTecProvider->maxAccounts = 2;
    CashOut(kTremendous);

    ASSERT_EQ(Active(), &states->genericPopup);
    EXPECT_EQ(states->genericPopup.Data.overrideInfoText,
              "Already linked to 2 accounts. Linking account number 3 is not allowed.");
    EXPECT_TRUE(CreatePayloads().empty()) << "nothing is sent while the warning is up";
    ui->OnBack();
    Rest();
    EXPECT_EQ(Active(), &states->tremendousRequestedPopup);
    EXPECT_EQ(CreatePayloads().size(), 1u);
}

TEST_F(FaceTecTest, EachFailureGoesBackAndCountsRetriesOrBansAsItsStatusAsks) {
    // An error and a cancellation count as retries, and the third one brings the support offer in
    // place of the usual outcome. A duplicate isn't counted and leads straight to the ban screen.
    const struct {
        const char* status;
        int earlierRetries;
        int retries;
        const char* outcome;  // "error popup", "support", "ban", "option popup"
    } cases[] = {
        {"error", 0, 1, "error popup"},
        {"error", 2, 3, "support"},
        {"duplicate", 0, 0, "ban"},
        {FaceTec::kCancelledStatus, 0, 1, "option popup"},
        {FaceTec::kCancelledStatus, 2, 3, "support"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.status) + " after " + std::to_string(c.earlierRetries));
        BuildReadyUser();
        // CheckRetries raises the count itself and returns whether it opened the support offer.
        // Two calls stay below the default of 3, so both return false and the failure under test
        // becomes the third.
        for (int i = 0; i < c.earlierRetries; ++i) EXPECT_FALSE(faceTec->CheckRetries());
        faceTecProvider->mode = Mode::Fail;
        faceTecProvider->failStatus = c.status;
        // Building the user and the earlier cases leave requests and events behind, so both checks
        // compare with the numbers taken here.
        const auto refreshes = RequestsTo(Api("/user/check_status")).size();
        const int failures = FaceTecEvents("failed");
        CashOut(kTremendous);

        EXPECT_EQ(faceTec->RetriesCount(), c.retries);
        EXPECT_EQ(FaceTecEvents("failed"), failures + 1);
        EXPECT_TRUE(CreatePayloads().empty());
        const std::string outcome = c.outcome;
        if (outcome == "error popup") {
            ASSERT_EQ(Active(), &states->genericPopup);
            EXPECT_EQ(ShownPopup().infoKey, "facetec_error_text");
        } else if (outcome == "support") {
            EXPECT_EQ(Active(), &states->verificationSupport);
        } else if (outcome == "ban") {
            EXPECT_EQ(ShownScreen(), "banned");
        } else {
            EXPECT_EQ(Active(), &states->providerOption) << "back from the overlay only";
        }
        const bool refreshed = RequestsTo(Api("/user/check_status")).size() > refreshes;
        EXPECT_EQ(refreshed, std::string(c.status) == "error") << "only an error refreshes the data";
    }
}

TEST_F(FaceTecTest, TheSupportOfferOpensOnEveryNthRetryWhileSupportIsActive) {
    // The offer opens when the retry number is a multiple of the setting: with 2, on retries 2, 4
    // and 6. Zero and negative settings act like 1, so there is no division by zero. While support
    // is inactive it stays closed whatever the number.
    const struct {
        int every;
        bool active;
        std::vector<int> opening;  // of the retries 1 to 6
    } cases[] = {
        {3, true, {3, 6}}, {2, true, {2, 4, 6}}, {1, true, {1, 2, 3, 4, 5, 6}},
        {0, true, {1, 2, 3, 4, 5, 6}}, {-5, true, {1, 2, 3, 4, 5, 6}}, {3, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.every) + (c.active ? " active" : " inactive"));
        BuildReadyUser(c.every, c.active);
        std::vector<int> opened;
        for (int retry = 1; retry <= 6; ++retry) {
            if (!faceTec->CheckRetries()) continue;
            opened.push_back(retry);
            EXPECT_EQ(Active(), &states->verificationSupport);
            // Closes the offer and gives the transition time to finish, so the next retry's popup
            // is a new one and not the one still open.
            ui->OnBack();
            world->RunFor(0.5);
        }
        EXPECT_EQ(opened, c.opening);
    }
}

TEST_F(FaceTecTest, TheSupportOfferTriesAgainOrOpensTheSupportScreenWithTheServedReason) {
    for (const bool again : {true, false}) {
        SCOPED_TRACE(again ? "try again" : "contact support");
        // A setting of 1 brings up the offer on the very first failure.
        BuildReadyUser(1);
        commander->_supportState = &states->supportData;
        faceTecProvider->mode = Mode::Fail;
        faceTecProvider->failStatus = "error";
        CashOut(kTremendous);
        ASSERT_EQ(Active(), &states->verificationSupport);
        world->RunFor(0.5);
        if (again) {
            // Set before the press, since the button starts the check again at once and the
            // provider has to pass it this time.
            faceTecProvider->mode = Mode::Pass;
            Press("TryAgainButton");
            ASSERT_TRUE(RunUntil([&] { return !CreatePayloads().empty(); }, 5)) << "the check ran once more and passed";
        } else {
            Press("SupportButton");
            world->RunFor(0.5);
            EXPECT_EQ(Active(), &states->supportData);
            // The value that BuildReadyUser put into the support settings as the reason key; it
            // must reach the support screen unchanged.
            EXPECT_EQ(states->supportData.Data.reason, "identity_verification");
            EXPECT_TRUE(CreatePayloads().empty());
        }
    }
}

TEST_F(FaceTecTest, AFocusGainWithoutAResultCancelsTheCheckAndALateSuccessIsIgnored) {
    BuildReadyUser();
    // The provider keeps its result back, so the check is still running when the focus changes.
    faceTecProvider->mode = Mode::Hold;
    CashOut(kTremendous);
    ASSERT_TRUE(FaceTec::FaceTecStarted.load());
    world->SetFocus(false);
    // Focus that comes back while the check still waits means the user left it without a result.
    // That counts as a cancellation: one failed event and one retry.
    world->SetFocus(true);
    world->RunFor(0.5);
    // The flag is already cleared by the cancellation, so this success logs nothing and creates no
    // payout.
    faceTecProvider->Succeed("late", 0, 2);
    Rest();

    EXPECT_EQ(FaceTecEvents("failed"), 1);
    EXPECT_EQ(EventsNamed("cashout_facetec", "error_message", FaceTec::kCancelledStatus), 1);
    EXPECT_EQ(EventsNamed("cashout_facetec", "additional_error_message", FaceTec::kCancelledMessage), 1);
    EXPECT_EQ(FaceTecEvents("success"), 0);
    EXPECT_EQ(faceTec->RetriesCount(), 1);
    EXPECT_TRUE(CreatePayloads().empty());
}

// A success and a cancellation may arrive on different threads at the same moment. Whichever
// clears the flag first queues one job on the dispatcher, and the other must queue none. A
// separate read and write of the flag would let both through in some rounds.
TEST_F(FaceTecTest, ALateSuccessRacingTheCancellationGoesOnExactlyOnce) {
    BuildReadyUser(3, false);
    Dispatcher::DiscardPending();
    for (int round = 0; round < 1000; ++round) {
        // Raises the flag again, so each round starts like a new running check.
        FaceTec::FaceTecStarted.store(true);
        const auto before = Dispatcher::PendingCount();
        std::atomic<bool> go{false};
        std::thread component([&] {
            while (!go.load()) std::this_thread::yield();
            faceTec->VerificationCompleted("late", 0, 2);
        });
        // In even rounds the thread is released just before the cancellation, so the two overlap.
        // In odd rounds it waits until the cancellation is done, so the success is certain to be
        // late.
        if (round % 2 == 0) go.store(true);
        faceTec->VerificationFailed("", FaceTec::kCancelledStatus, FaceTec::kCancelledMessage);
        // Releases the thread in the odd rounds; without it the join below would wait forever.
        go.store(true);
        component.join();
        // The world doesn't run inside the loop, so queued jobs stay in the queue and each round
        // adds exactly one.
        ASSERT_EQ(Dispatcher::PendingCount(), before + 1) << "round " << round;
        ASSERT_FALSE(FaceTec::FaceTecStarted.load());
    }
    // Drops the thousand queued jobs, so none of them runs after this test.
    Dispatcher::DiscardPending();
}

TEST_F(FaceTecTest, KeysReachTheComponentWithRealLineBreaksAndABadOneClosesTheOverlay) {
    BuildReadyUser();
    // The configured keys hold a backslash followed by a letter, not real line breaks. Both forms,
    // \r\n and \n, must arrive as one newline, so the first key becomes three lines.
    config->facetec_production_key.value = storage->Encrypt("line1\\r\\nline2\\nline3");
    config->facetec_encryption_key.value = storage->Encrypt("-----BEGIN-----\\nAAAA\\n-----END-----");
    CashOut(kTremendous);
    ASSERT_EQ(faceTecProvider->starts.size(), 1u);
    EXPECT_EQ(faceTecProvider->starts[0].productionKey, "line1\nline2\nline3");
    EXPECT_EQ(faceTecProvider->starts[0].encryptionKey, "-----BEGIN-----\nAAAA\n-----END-----");

    BuildReadyUser();
    const int started = EventsNamed("cashout_process", "status", "facetec");
    std::vector<std::string> lines;
    auto listening = LogUtils::OnLog().SubscribeScoped(
        [&](const LogData& record) { lines.push_back(record.GetMessage()); });
    // Not something Encrypt produced, so decryption fails before the provider is started.
    config->facetec_production_key.value = "not*a*cipher*text";
    CashOut(kTremendous);
    EXPECT_TRUE(faceTecProvider->starts.empty());
    EXPECT_EQ(Active(), &states->providerOption) << "the overlay closed";
    EXPECT_FALSE(FaceTec::FaceTecStarted.load());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "FaceTec key decryption failed"), lines.end());
    // The failure is logged without the stored value, so no part of a key ends up in the log.
    for (const auto& line : lines) EXPECT_EQ(line.find("not*a*cipher"), std::string::npos) << line;
    EXPECT_EQ(EventsNamed("cashout_process", "status", "facetec"), started);
}

TEST_F(FaceTecTest, TheComponentGetsFrenchGermanPortugueseOrSpanishElseEnglish) {
    const struct {
        SupportedLanguage language;
        const char* code;
    } cases[] = {{SupportedLanguage::French, "fr"},     {SupportedLanguage::German, "de"},
                 {SupportedLanguage::Portuguese, "pt"}, {SupportedLanguage::Spanish, "es"},
                 {SupportedLanguage::Italian, "en"},    {SupportedLanguage::English, "en"}};
    // Italian is a supported app language but not one of the four passed on, so it gets English.
    for (const auto& c : cases) EXPECT_EQ(FaceTec::LocalizationCode(c.language), c.code) << c.code;
}

TEST_F(FaceTecTest, TheConsentScreenShowsOnceInTheStoredLanguageOrEnglishOrTheDesignersTexts) {
    const auto item = [](const std::string& title) { return IdentityValidationItem{title, "info", "Go", "No"}; };
    // German has its own entry. Italian has none and takes the English one. With no entries at
    // all, the title built into the screen stays.
    const struct {
        std::map<std::string, IdentityValidationItem> texts;
        SupportedLanguage language;
        const char* title;
    } cases[] = {
        {{{"English", item("Verify")}, {"German", item("Verifizieren")}}, SupportedLanguage::German, "Verifizieren"},
        {{{"English", item("Verify")}}, SupportedLanguage::Italian, "Verify"},
        {{}, SupportedLanguage::English, "Identity check"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        BuildReadyUser();
        // The consent screen appears when nothing has been accepted yet, so the flag is reset
        // after each build.
        storage->storedVerificationPopupAccepted.SetValue(false);
        storage->storedCurrentLanguage.SetValue(c.language);
        config->identity_validation_texts.value = c.texts;
        CashOut(kTremendous);
        ASSERT_EQ(Active(), &states->identityValidation);
        auto* controller = dynamic_cast<UI_IdentityValidationController*>(UIBehaviour::Mapped(&states->identityValidation));
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->_title->text, c.title);
        // The provider must not start before the user has agreed.
        EXPECT_TRUE(faceTecProvider->starts.empty());

        Press("AcceptButton");
        Rest();
        EXPECT_TRUE(storage->storedVerificationPopupAccepted.Value());
        EXPECT_EQ(faceTecProvider->starts.size(), 1u);
        EXPECT_EQ(Active(), &states->tremendousRequestedPopup);
    }
    // Accepted once, never asked again.
    BuildReadyUser();
    storage->storedVerificationPopupAccepted.SetValue(true);
    CashOut(kTremendous);
    EXPECT_EQ(Active(), &states->tremendousRequestedPopup);
}

TEST_F(FaceTecTest, DecliningTheConsentEndsTheAttemptWithoutACheck) {
    BuildReadyUser();
    storage->storedVerificationPopupAccepted.SetValue(false);
    CashOut(kTremendous);
    ASSERT_EQ(Active(), &states->identityValidation);
    Press("DeclineButton");
    Rest();
    EXPECT_EQ(Active(), &states->providerOption);
    // Declining isn't stored as an answer, so the next attempt asks again.
    EXPECT_FALSE(storage->storedVerificationPopupAccepted.Value());
    EXPECT_TRUE(faceTecProvider->starts.empty());
    EXPECT_TRUE(CreatePayloads().empty());
}

}  // namespace
}  // namespace trelvik::testing
