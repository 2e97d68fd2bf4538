// The cashout data screen of the layout without vouchers: the texts and
// toggles that follow the chosen option, the continue button, the terms'
// height cap, the donation wording and the PayPal e-mail.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/cashout/PaypalSystem.h"
#include "app/cashout/UI_CashoutDataWidgets.h"
#include "app/cashout/inputs/UI_EmailInput.h"
#include "app/cashout/inputs/UI_PaymentProviderInput.h"
#include "app/core/utils/StringExtensions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "tests/app/cashout/CashoutProcessTestSupport.h"

namespace trelvik::testing {
namespace {

// The option is taken by value, so the caller's copy keeps its own terms and donation flag.
PayoutOptionData WithTerms(PayoutOptionData option, std::string terms, bool donation = false) {
    option.terms = std::move(terms);
    option.donation = donation;
    return option;
}

class CashoutDataScreenTest : public CashoutProcessTest {
protected:
    // Builds a new world on each call, so a test may open the form several times. The configure
    // callback runs after the build, when the configuration exists, and before the screen is
    // activated, so the fields shown at opening already follow it.
    void OpenForm(CashoutDataPopupData data, const std::function<void()>& configure = {}) {
        BuildProcess(false);
        if (configure) configure();
        auto& status = server->MutableResponseCheckStatus();
        status = StatusData{};
        // The options are copied into the server's status at this point. A test that changes them
        // has to do so before it calls OpenForm.
        status->payout_options = options;
        BalanceData answer;
        answer.cashout = 20.0f;
        cashout->SetData(answer);
        states->cashoutData.Activate(std::move(data), false);
        world->RunFor(0.5);
    }
    // The object of that name on the cashout data screen (the profile
    // screens have fields of the same names).
    engine::SceneObject& Node(const char* name) {
        // The data screen is searched first and the PayPal screen only if it has no such object,
        // so for a name found on both the data screen wins.
        engine::SceneObject* node = FindUnder(world->FindObject("CashoutDataScreen", true), name);
        if (!node) node = FindUnder(world->FindObject("CashoutPaypalScreen", true), name);
        EXPECT_NE(node, nullptr) << name;
        return *node;
    }
    // Searches depth first and includes the root itself; among equal names the first in child
    // order wins. A null root gives null, so Node can pass on the result of a failed FindObject
    // and go on to the second screen.
    static engine::SceneObject* FindUnder(engine::SceneObject* root, const std::string& name) {
        if (!root) return nullptr;
        if (root->Name() == name) return root;
        for (auto* child : root->Children())
            if (auto* found = FindUnder(child, name)) return found;
        return nullptr;
    }
    // Asks for the state in the hierarchy, so an object under a hidden parent counts as not shown.
    bool Shown(const char* name) { return Node(name).ActiveInHierarchy(); }
    std::string TextOf(engine::SceneObject& node) {
        // Inactive texts are searched too, so a hidden label can still be read. A node with no
        // text at all gives an empty string.
        auto* text = node.GetComponentInChildren<engine::Text>(true);
        return text ? text->text : std::string();
    }
    UI_PaymentProviderInput& Provider() { return *Node("ProviderInput").GetComponent<UI_PaymentProviderInput>(); }
    std::string Placeholder() {
        return Node("EmailLabel").GetComponent<UI_CashoutEmailPlaceholder>()->Component()->text;
    }
    std::string Description() { return TextOf(Node("ProviderDescription")); }
    engine::Button& Continue() { return *Node("ContinueButton").GetComponent<engine::Button>(); }

    // Tests pick these by index, so the order matters: 0 is PayPal, 1 the gift card and 2 the only
    // donation.
    std::vector<PayoutOptionData> options{WithTerms(Option(1, "PayPal", "paypal"), "<b>PayPal</b> terms"),
                                          WithTerms(Option(4, "Amazon.com Gift Card", "tremendous"), "Amazon terms"),
                                          WithTerms(Option(9, "Red Cross", "charity"), "Charity terms", true)};
};

TEST_F(CashoutDataScreenTest, TheLegalTextPlaceholderAndTermsFollowTheChosenProvider) {
    OpenForm(CashoutDataPopupData{});
    ASSERT_EQ(Active(), &states->cashoutData);
    EXPECT_TRUE(Shown("ProviderInput"));
    EXPECT_TRUE(Shown("DisclaimerText"));
    EXPECT_FALSE(Shown("ProviderText"));
    EXPECT_EQ(Placeholder(), "E-mail");
    EXPECT_EQ(Description(), "") << "no option: the text stays as it was";

    struct Case {
        const char* brand;
        const char* placeholder;
        std::string terms;
    };
    for (const auto& c : std::vector<Case>{{"PayPal", "Your PayPal e-mail", "<b>PayPal</b> terms"},
                                           {"Amazon.com Gift Card", "Your Amazon account e-mail", "Amazon terms"}}) {
        SCOPED_TRACE(c.brand);
        // The value is the option's display name. Matching it to an option is what switches the
        // legal text, the placeholder and the terms together.
        Provider().AssignValue(c.brand);
        world->RunFor(0.2);
        EXPECT_FALSE(Shown("DisclaimerText"));
        EXPECT_TRUE(Shown("ProviderText"));
        EXPECT_EQ(Placeholder(), c.placeholder);
        // The terms hold HTML such as the bold tag, and the screen shows them converted. The
        // expected text goes through the same converter, so this checks which terms are shown and
        // not how the conversion works.
        EXPECT_EQ(Description(), StringExtensions::HtmlToRichText(c.terms));
    }
    // Back to no option (a value no option has).
    Provider().AssignValue("Nothing");
    world->RunFor(0.2);
    EXPECT_TRUE(Shown("DisclaimerText"));
    EXPECT_EQ(Placeholder(), "E-mail");
}

TEST_F(CashoutDataScreenTest, ContinueWaitsForEveryFieldAndGoesOnOnlyWithValidData) {
    CashoutDataPopupData data;
    // With the provider fixed in the data and its field hidden, the three inputs filled in below
    // are the ones the button waits for.
    data.payoutOption = options[1];
    data.hideProviderField = true;
    OpenForm(data);
    EXPECT_FALSE(Shown("ProviderInput")) << "a fixed provider is not asked for";
    EXPECT_FALSE(Shown("AgeInput")) << "age and title only when configured";
    EXPECT_FALSE(Shown("TitleInput"));
    auto& email = *Node("EmailInput").GetComponent<UI_EmailInput>();
    auto& name = *Node("FullNameInput").GetComponent<UI_InputController>();
    auto& address = *Node("AddressInput").GetComponent<UI_InputController>();
    auto* image = Node("ContinueButton").GetComponent<engine::Image>();
    const auto disabled = Node("ContinueButton").GetComponent<UI_CashoutContinueButton>()->_disabledColor;
    EXPECT_FALSE(Continue().interactable);
    EXPECT_EQ(image->color, disabled);
    // The button asks only that the fields are filled, so this malformed address counts toward
    // enabling it. Whether it is valid is decided on the click.
    email.SetValue("not-an-address");
    name.SetValue("Jane Doe");
    EXPECT_FALSE(Continue().interactable) << "the address is still empty";
    address.SetValue("1 Main Street, City");
    world->RunFrame();
    EXPECT_TRUE(Continue().interactable);
    EXPECT_NE(image->color, disabled);

    // The first click meets an enabled button and an invalid e-mail: the screen stays and no
    // process status is logged.
    Continue().onClick.Raise();
    world->RunFor(0.5);
    EXPECT_EQ(Active(), &states->cashoutData) << "an invalid e-mail keeps the screen";
    EXPECT_TRUE(ProcessStatuses().empty());
    email.SetValue("jane@example.test");
    Continue().onClick.Raise();
    world->RunFor(0.5);
    // There were two clicks but there is one event, so the refused click logged nothing.
    EXPECT_EQ(EventsNamed("funnel_event", "step", "cashout_button_provider_screen"), 1);
    // The process goes on from the filled-in details (the identity check follows).
    const auto statuses = ProcessStatuses();
    // front() needs an element, so an empty list has to stop the test here.
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.front(), "details_filled_in");
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "details_filled_in"), 1);
}

TEST_F(CashoutDataScreenTest, TheTermsNeverGrowTallerThanTheirStartingHeight) {
    for (const bool longTerms : {true, false}) {
        SCOPED_TRACE(longTerms ? "long" : "short");
        std::string terms = "Short terms.";
        // The long case adds 60 lines to push the text past the cap, while the short one stays a
        // single line.
        if (longTerms)
            for (int line = 0; line < 60; ++line) terms += "<br>Line " + std::to_string(line) + " of the terms.";
        // The terms are changed in options before OpenForm, which hands that list to the server,
        // and before the copy made for the popup data.
        options[0].terms = terms;
        CashoutDataPopupData data;
        data.payoutOption = options[0];
        data.hideProviderField = true;
        OpenForm(data);
        auto* description = Node("ProviderDescription").GetComponent<UIText_CashoutDataProviderDescription>();
        auto* layout = Node("ProviderDescription").GetComponent<engine::LayoutElement>();
        const float textHeight = Node("ProviderDescription").GetComponent<engine::Text>()->PreferredHeight();
        EXPECT_FLOAT_EQ(description->StartPreferredHeight(), 300);
        // The layout gets the smaller of the text's own height and the starting height of 300:
        // long terms stop at 300, short ones take just what they need.
        EXPECT_FLOAT_EQ(layout->preferredHeight, longTerms ? 300.0f : textHeight);
        if (!longTerms) {
            // Confirms that the short text really is below the cap; otherwise the check above
            // could not tell the two cases apart.
            EXPECT_LT(textHeight, 300);
        }
    }
}

TEST_F(CashoutDataScreenTest, ADonationHidesTheProviderAndUsesTheDonationWording) {
    struct Case {
        const char* name;
        std::optional<PayoutOptionData> option;
        bool hideProvider;
        // If an option is given, its donation flag decides the wording, so a PayPal option with a
        // hidden provider field still gets the payout text. Without an option the hidden field
        // itself stands for a donation.
        bool donationWording;
    };
    for (const auto& c : std::vector<Case>{{"donation option", options[2], true, true},
                                           {"donation, no option", std::nullopt, true, true},
                                           {"payout, no option", std::nullopt, false, false},
                                           {"payout option", options[0], true, false}}) {
        SCOPED_TRACE(c.name);
        CashoutDataPopupData data;
        data.payoutOption = c.option;
        data.hideProviderField = c.hideProvider;
        OpenForm(data);
        EXPECT_EQ(Shown("ProviderInput"), !c.hideProvider);
        EXPECT_EQ(TextOf(Node("Info")), LocalizationSystem::Localize(c.donationWording ? "cashout_data_donation_info"
                                                                                         : "cashout_data_info"));
    }
    // The setting goes in through the callback because each OpenForm builds a new world, and a
    // value set before the call would not be in its configuration.
    OpenForm(CashoutDataPopupData{}, [&] { config->cashout_age_gender_enable.value = true; });
    EXPECT_TRUE(Shown("AgeInput"));
    EXPECT_TRUE(Shown("TitleInput"));
}

TEST_F(CashoutDataScreenTest, ThePaypalEmailFollowsTheStoredAccountWhileShown) {
    OpenForm(CashoutDataPopupData{});
    // The PayPal system is connected to the screens before the PayPal screen is activated, so the
    // screen can follow the stored account from its first moment.
    CashoutScreens::WirePaypalSystem(*PaypalSystem::Instance(), *states);
    states->cashoutPaypal.Activate(false);
    world->RunFor(0.5);
    auto& email = Node("PaypalEmail");
    EXPECT_EQ(TextOf(email), "") << "none stored";
    // Id 1 is the PayPal option in the list above. No frame runs before the check, so the text has
    // to change during the call itself.
    StoreEmail(1, "jane@example.test");
    EXPECT_EQ(TextOf(email), "jane@example.test") << "the sign-in's e-mail shows at once";
    // Id 4 is the gift card. Its e-mail is stored as well, but it must not replace the PayPal
    // address on show.
    StoreEmail(4, "other@example.test");
    EXPECT_EQ(TextOf(email), "jane@example.test") << "only the PayPal option's";
}

}  // namespace
}  // namespace trelvik::testing
