/*
 * Tests the form that asks the backend for a Trustpilot invitation link, and the label that names
 * the next review. A test opens the form, fills in email and name, prepares the backend's answer
 * and raises the send button's click; Settle then lets the request finish. A usable link marks the
 * Trustpilot review as done, opens in a browser tab and closes the form, while an unusable one
 * leads to an error popup over a form that can be sent again. The answer has to be registered
 * before the click.
 */
#include <gtest/gtest.h>

#include "app/scenes/RatingScreens.h"
#include "app/trust/rating/UI_DynamicLocaleRateText.h"
#include "app/trust/rating/UI_OpenTrustPilotCustomTabsButton.h"
#include "app/ui/localization/LocalizedText.h"
#include "engine/platform/BrowserTabs.h"
#include "tests/app/trust/rating/RatingTestSupport.h"

namespace trelvik::testing {
namespace {

class TrustpilotFormTest : public RatingTest {
protected:
    void SetUp() override {
        RatingTest::SetUp();
        engine::BrowserTabs::Instance().Reset();
    }
    void TearDown() override {
        engine::BrowserTabs::Instance().Reset();
        RatingTest::TearDown();
    }

    // Requests made while the app was being built are cleared, so that later counts concern the
    // form. It can be called again in a loop, since BuildRating also resets the stored review
    // flags.
    void OpenForm() {
        BuildRating();
        http->ClearRequests();
        states->trustpilotFormPopup.Activate(false);
        world->RunFor(0.5);
        ASSERT_EQ(Active(), &states->trustpilotFormPopup);
    }
    UI_EmailInput& Email() { return *Node(states->trustpilotFormPopup, "EmailInput")->GetComponent<UI_EmailInput>(); }
    UI_FullNameInput& Name() {
        return *Node(states->trustpilotFormPopup, "FullNameInput")->GetComponent<UI_FullNameInput>();
    }
    engine::Button& Send() { return *Node(states->trustpilotFormPopup, "SendButton")->GetComponent<engine::Button>(); }
    // Sits on the same node as the button returned by Send; this component holds the request
    // state, the other one the click and the interactable flag.
    UI_OpenTrustPilotCustomTabsButton& SendButton() {
        return *Node(states->trustpilotFormPopup, "SendButton")->GetComponent<UI_OpenTrustPilotCustomTabsButton>();
    }
    // The frame at the end lets the send button take up the new field values. The defaults pass
    // validation, which needs more than one word in the name.
    void Fill(const std::string& email = "reviewer@example.test", const std::string& name = "Rae Viewer") {
        Email().SetValue(email);
        Name().SetValue(name);
        world->RunFrame();
    }
    static std::string LinkUrl() { return Api("/trustpilot_review_invitation?app=trelvik"); }
    // Hides the two-argument Answer that RatingTest::SetTotal uses. SetTotal still finds its own,
    // because names in it are looked up from the base class.
    void Answer(const nlohmann::json& answer) {
        http->On(engine::HttpMethod::Post, LinkUrl()).ReplyWith(SealedReply(answer));
    }
    std::size_t LinkRequests() const { return RequestsTo(LinkUrl()).size(); }
};

// Two separate gates: the button becomes active once both fields have text, and the values are
// validated on the click. The name Rae passes the first and fails the second, so no request leaves
// and no loading starts.
TEST_F(TrustpilotFormTest, TheButtonWaitsForBothFieldsAndAnInvalidFormSendsNothing) {
    OpenForm();
    EXPECT_EQ(EventsNamed("trustpilot_form_open"), 1);
    // Emptied by hand because the form fills itself from stored data when it opens.
    Email().SetValue("");
    Name().SetValue("");
    world->RunFrame();
    EXPECT_FALSE(Send().interactable);
    Email().SetValue("reviewer@example.test");
    world->RunFrame();
    EXPECT_FALSE(Send().interactable) << "the name is still empty";
    Name().SetValue("Rae");
    world->RunFrame();
    EXPECT_TRUE(Send().interactable);
    Send().onClick.Raise();
    Settle();
    EXPECT_EQ(LinkRequests(), 0u) << "a one-word name does not validate";
    EXPECT_FALSE(server->IsLoading());
    EXPECT_EQ(Active(), &states->trustpilotFormPopup);
}

TEST_F(TrustpilotFormTest, AGoodLinkIsOpenedInTheTabOnceAndTheFormCloses) {
    OpenForm();
    Fill();
    const std::string link = "https://reviews.example.test/invitation/abc";
    Answer({{"url", link}});
    Send().onClick.Raise();
    // Checked before a frame runs: the click itself must mark the request as running, disable the
    // button and show the loading overlay.
    EXPECT_TRUE(SendButton().IsRequestInProgress());
    EXPECT_FALSE(Send().interactable);
    EXPECT_TRUE(server->IsLoading());
    EXPECT_EQ(Active(), &states->ingameLoading);
    // Raised on the event directly although the button is disabled, so the running request has to
    // block the second send.
    Send().onClick.Raise();
    Settle();
    world->RunFor(0.5);

    ASSERT_EQ(LinkRequests(), 1u) << "a second tap while the request is on its way sends nothing";
    const auto payload = Payload(RequestsTo(LinkUrl())[0]);
    EXPECT_EQ(payload["email"], "reviewer@example.test");
    EXPECT_EQ(payload["name"], "Rae Viewer");
    EXPECT_TRUE(storage->storedWasAppReviewedInTrustpilot.Value());
    EXPECT_FALSE(storage->storedWasAppReviewed.Value());
    EXPECT_EQ(Active(), &homeState) << "the loading overlay and the form are gone";
    const auto launches = engine::BrowserTabs::Instance().Launches();
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].url, link);
    EXPECT_FALSE(server->IsLoading());
    EXPECT_FALSE(SendButton().IsRequestInProgress());
}

// A failed request and a link that is not acceptable end the same way. Neither review flag may be
// set, because no review page was opened.
TEST_F(TrustpilotFormTest, NoUsableLinkShowsTheErrorPopupAndTheFormCanBeSentAgain) {
    const struct {
        const char* name;
        std::optional<nlohmann::json> answer;
    } cases[] = {
        {"the request fails", std::nullopt},
        {"an empty link", nlohmann::json{{"url", ""}}},
        {"plain http to another host", nlohmann::json{{"url", "http://reviews.example.test/i/1"}}},
        {"not a web link", nlohmann::json{{"url", "intent://reviews.example.test/i/1"}}},
        {"a relative link", nlohmann::json{{"url", "/invitation/1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenForm();
        Fill();
        if (c.answer)
            Answer(*c.answer);
        else
            http->On(engine::HttpMethod::Post, LinkUrl()).Fail(engine::HttpError::Timeout);
        Send().onClick.Raise();
        Settle();
        world->RunFor(0.5);
        EXPECT_EQ(Active(), &states->genericPopup);
        EXPECT_EQ(ShownPopup().titleKey, "trustpilot_error_title");
        EXPECT_FALSE(storage->storedWasAppReviewedInTrustpilot.Value());
        EXPECT_FALSE(storage->storedWasAppReviewed.Value());
        EXPECT_FALSE(server->IsLoading()) << "the loading mark is let go";
        EXPECT_TRUE(engine::BrowserTabs::Instance().Launches().empty());
        EXPECT_TRUE(Opened().empty());
        // Closes the error popup, which returns to the form beneath it with its fields still
        // filled, so the button is active again.
        ui->OnBack();
        world->RunFor(0.5);
        EXPECT_EQ(Active(), &states->trustpilotFormPopup) << "the form stays open";
        EXPECT_TRUE(Send().interactable);
    }
}

// OpenForm is not used here, since the name and email must be stored before the form is activated
// and reads them.
TEST_F(TrustpilotFormTest, TheFormStartsFromTheStoredDataButNeverChangesIt) {
    BuildRating();
    storage->storedFullName.SetValue("Dev User");
    StoreEmail(UI_EmailInput::kNoOption, "dev.user@example.test");
    states->trustpilotFormPopup.Activate(false);
    world->RunFor(0.5);
    EXPECT_EQ(Email().Value(), "dev.user@example.test");
    EXPECT_EQ(Name().Value(), "Dev User");

    Fill("someone.else@example.test", "Some One Else");
    Answer({{"url", "https://reviews.example.test/i/2"}});
    Send().onClick.Raise();
    Settle();
    world->RunFor(0.5);
    ASSERT_EQ(LinkRequests(), 1u);
    EXPECT_EQ(storage->storedFullName.Value(), "Dev User");
    // Comparing the whole map also catches an email added under another key.
    EXPECT_EQ(storage->storedProvidersEmails.Value().dict,
              (std::map<std::int32_t, std::string>{{UI_EmailInput::kNoOption, "dev.user@example.test"}}));
}

TEST_F(TrustpilotFormTest, ARateLabelNamesTheNextReviewWhileTrustpilotIsOn) {
    BuildRating();
    engine::Node* label = world->CreateObject("RateLabel");
    label->AddComponent<engine::Text>();
    auto& localized = label->AddComponent<LocalizedText>();
    localized._localizationKey = "rate_app_store";
    auto& dynamic = label->AddComponent<UI_DynamicLocaleRateText>();
    dynamic._storeReviewKey = "rate_app_store";
    dynamic._trustpilotReviewKey = "rate_app_trustpilot";
    world->RunFrame();
    // One label runs through the rows in order, so the third depends on the second: it expects the
    // Trustpilot key that was left there.
    const struct {
        bool enabled;
        bool store;
        bool trustpilot;
        std::string key;
    } cases[] = {
        {true, false, false, "rate_app_store"},
        {true, true, false, "rate_app_trustpilot"},
        {false, false, false, "rate_app_trustpilot"},  // off: the label stays as it was
        {true, true, true, "rate_app_store"},
    };
    for (const auto& c : cases) {
        // The switch has to be written before the flags. In the third row the store flag goes from
        // true to false, and with Trustpilot still on that would turn the label back to the store
        // key.
        config->trustpilot_rating_enabled.value = c.enabled;
        storage->storedWasAppReviewedInTrustpilot.SetValue(c.trustpilot);
        storage->storedWasAppReviewed.SetValue(c.store);
        // No frame runs between the writes and this check, so the label has to react to the stored
        // values changing.
        EXPECT_EQ(localized.LocalizationKey(), c.key) << c.enabled << c.store << c.trustpilot;
    }
}

}  // namespace
}  // namespace trelvik::testing
