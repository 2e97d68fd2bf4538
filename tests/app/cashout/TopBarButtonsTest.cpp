/*
 * Checks what a tap on each top-bar button sets off, and in which order. The cashout controller,
 * the consent system, analytics and the state changes all write lines into one shared list, so a
 * single comparison covers both content and sequence. Each tap starts with an empty list, and the
 * terms status set beforehand decides whether a cashout button starts the flow or asks about the
 * decline.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cashout/CashoutController.h"
#include "app/cashout/UIButton_OpenCashout.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/ui/home/UI_TopBarCoinsButton.h"
#include "tests/app/ui/ScreensTestSupport.h"

namespace trelvik::testing {
namespace {

using ::testing::ElementsAre;

// A cashout controller that notes, in the shared record, that its flow started.
class RecordingCashout : public CashoutController {
public:
    std::vector<std::string>* record = nullptr;
    // Replaces the real flow with one line, so a cashout tap opens no state and adds no "open"
    // line after it. The pointer must be set before the first tap.
    void StartCashoutUIFlow() override { record->push_back("cashout flow"); }
};

// Screen A with the three top-bar buttons and a plain open-cashout button;
// what happens is written into one record, in order: the analytics events
// with their "area", the cashout flow, the consent-decline confirmation and
// the states opened.
class TopBarButtons : public ConsentScreensFixture {
protected:
    void AddSystems() override {
        world->CreateObject("CashoutController")->AddComponent<RecordingCashout>().record = &record;
    }
    void SetUp() override {
        ConsentScreensFixture::SetUp();
        // The decline confirmation becomes a line in the record instead of a screen.
        consent->SetScreens({}, [this](ConsentManagementSystem&) { record.push_back("confirm decline"); });
        events = TR_AnalyticsSystem::OnEventLogged().SubscribeScoped(
            [this](const std::string& name, const TR_AnalyticsSystem::Parameters& parameters) {
                // Other events are left out, so the exact comparisons do not depend on what else
                // the app logs.
                if (name != "top_bar_clicked") return;
                // Builds the name followed by each parameter, for example "top_bar_clicked
                // area=cash_balance".
                std::string line = name;
                for (const auto& parameter : parameters)
                    line += " " + parameter.parameterName() + "=" + parameter.ValueText();
                record.push_back(line);
            });
        AddState(a, 10, [&](engine::Node& content) {
            Add<UI_TopBarCoinsButton>(content, "Coins", 600)._dataState = &descriptions->coinsInfo;
            Add<UI_TopBarCashoutButton>(content, "Cash", 400);
            Add<UI_TopBarTimerButton>(content, "Timer", 200);
            Add<UIButton_OpenCashout>(content, "Open", 0);
        });
        a.Activate(false);
        Settle();
        // Subscribed only after screen A has opened and settled, so its own opening is not
        // recorded.
        opened = ui->OnStateChange.SubscribeScoped(
            [this](UIStateBase* state, bool, UIStateBase*) { record.push_back("open " + state->Name()); });
    }
    // Both callbacks write into this fixture, so they are detached before the base class takes the
    // rest down.
    void TearDown() override {
        events.Reset();
        opened.Reset();
        ConsentScreensFixture::TearDown();
    }

    template <typename T>
    static T& Add(engine::Node& content, const std::string& name, float y) {
        engine::Node* node = content.CreateChild(name);
        node->Rect().anchoredPosition = {0, y};
        node->Rect().sizeDelta = {300, 120};
        node->AddComponent<engine::Image>();
        node->AddComponent<engine::Button>();
        return node->AddComponent<T>();
    }

    // Returns a copy of what one tap and one frame produced; anything that happens later is not in
    // it.
    std::vector<std::string> TapAndRecord(const std::string& name) {
        record.clear();
        Tap(a, name);
        world->RunFrame();
        return record;
    }

    std::vector<std::string> record;
    engine::ScopedSubscription events;
    engine::ScopedSubscription opened;
};

TEST_F(TopBarButtons, EachLogsItsAreaBeforeItActs) {
    storage->SetTermsAndConditionsStatus(TermsAndConditionsStatus::Accepted);
    EXPECT_THAT(TapAndRecord("Cash"), ElementsAre("top_bar_clicked area=cash_balance", "cashout flow"));
    EXPECT_THAT(TapAndRecord("Timer"), ElementsAre("top_bar_clicked area=arrow_timer", "cashout flow"));
    EXPECT_THAT(TapAndRecord("Open"), ElementsAre("cashout flow")) << "the plain button logs nothing";
    // This button leads to an information popup instead of the cashout. The "open" line comes
    // within the same frame, while the popup's texts are read only after settling.
    EXPECT_THAT(TapAndRecord("Coins"),
                ElementsAre("top_bar_clicked area=coin_balance", "open " + states->genericPopup.Name()));
    Settle();
    EXPECT_EQ(Active(), &states->genericPopup);
    EXPECT_EQ(TextOf(states->genericPopup, "Title"), "Your coins");
    EXPECT_EQ(TextOf(states->genericPopup, "Text"),
              "Earn coins by playing games and completing offers. Reach your goal to cash them out.");
    EXPECT_EQ(TextOf(states->genericPopup, "MainButton"), "Got it");
}

TEST_F(TopBarButtons, WithoutConsentTheCashoutButtonsAskToConfirmTheDeclineInstead) {
    // An unanswered question and a refusal must behave alike. The click is still logged first, so
    // analytics sees the tap even though no cashout starts.
    for (auto status : {TermsAndConditionsStatus::Unkown, TermsAndConditionsStatus::Declined}) {
        storage->SetTermsAndConditionsStatus(status);
        EXPECT_THAT(TapAndRecord("Cash"), ElementsAre("top_bar_clicked area=cash_balance", "confirm decline"));
        EXPECT_THAT(TapAndRecord("Timer"), ElementsAre("top_bar_clicked area=arrow_timer", "confirm decline"));
        EXPECT_THAT(TapAndRecord("Open"), ElementsAre("confirm decline"));
    }
}

}  // namespace
}  // namespace trelvik::testing
