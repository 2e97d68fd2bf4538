/*
 * Checks the fields a user fills in to cash out: email, full name, age, title, address and payment
 * provider. The plain tests call a rule or a callback directly, while the fixture tests build the
 * cashout world and read the outcome from the fields, the storage and the logged events.
 * BuildProcess has to run first in a fixture test, since it creates the states and blanks the
 * stored profile. The address test also crosses threads: the places kit answers on a thread of its
 * own, and the field takes the answer over when the world runs its next frames.
 */
#include <gtest/gtest.h>

#include <thread>

#include "app/cashout/TrelvikPlaces.h"
#include "app/cashout/inputs/UI_AddressInput.h"
#include "app/cashout/inputs/UI_EmailInput.h"
#include "app/cashout/inputs/UI_PaymentProviderInput.h"
#include "app/cashout/inputs/UI_ProfileInputs.h"
#include "app/ads/TR_AdsSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "tests/app/cashout/CashoutProcessTestSupport.h"

namespace trelvik::testing {
namespace {

TEST(CashoutEmail, TheWholeValueMustMatchThePattern) {
    const struct {
        const char* value;
        bool valid;
    } cases[] = {{"first.last@ab.cd", true}, {"a@b.cd", false},     {"a@bc.d", false},
                 {"a@bc.de.fg.hi", true},    {"a b@bc.de", false},  {"a+b@bc.de", false},
                 {"a..b@bc.de", false},      {"a@mail.my-co.com", false}, {"", false},
                 {"x@yy.zz\n", false}};
    for (const auto& c : cases) EXPECT_EQ(UI_EmailInput::IsValidEmail(c.value), c.valid) << c.value;
}

// All rows ask for option 7. Key -1 holds the loose email, the one stored without an option. In
// the fifth row -1 sorts first in the map, yet its empty text is passed over and key 5 supplies
// the value; in the fourth, 3 comes before 5.
TEST(CashoutEmail, TheDefaultIsTheOptionsOwnThenTheLooseOneThenTheFirstInKeyOrder) {
    const struct {
        std::map<std::int32_t, std::string> stored;
        const char* shown;
    } cases[] = {{{{7, "a@bb.cd"}}, "a@bb.cd"},
                 {{{7, ""}}, ""},
                 {{{-1, "x@yy.zz"}, {3, "q@rr.st"}}, "x@yy.zz"},
                 {{{3, "q@rr.st"}, {5, "u@vv.wx"}}, "q@rr.st"},
                 {{{-1, ""}, {5, "u@vv.wx"}}, "u@vv.wx"},
                 {{}, ""}};
    for (const auto& c : cases) EXPECT_EQ(UI_EmailInput::DefaultFor(DictionaryIntString{c.stored}, 7), c.shown);
}

class CashoutInputsTest : public CashoutProcessTest {
protected:
    // Goes from the state to the behaviour mapped to it and searches that screen's content. The
    // state must have been built by BuildProcess, and callers use the result without a null check,
    // so the name has to match a node of that screen.
    engine::Node* Field(UIStateBase& state, const std::string& name) {
        return UIBehaviour::Mapped(&state)->GetUIStateData().Content()->Find(name);
    }
    void Tap(engine::Node& node) {
        engine::EventSystem::Current(*world)->TapNode(node);
        world->RunFrame();
    }
};

// Starts with a stored email and an active sign-in, so the two effects of Store can be told apart.
// An invalid email changes neither, the same email keeps the sign-in, and a valid new one replaces
// the entry and ends the sign-in.
TEST_F(CashoutInputsTest, AValidEmailIsStoredUnderItsOptionAndAChangedPaypalEmailEndsTheSignIn) {
    BuildProcess();
    auto paypal = Option(1, "PayPal", "paypal");
    paypal.require_paypal_login = true;
    StoreEmail(1, "signed.in@pp.com");
    storage->storedPaypalLoggedIn.SetValue(true);

    UI_EmailInput::Store(&paypal, "a@b.cd");  // invalid: nothing changes
    EXPECT_EQ(storage->storedProvidersEmails.Value().dict.at(1), "signed.in@pp.com");
    EXPECT_TRUE(storage->storedPaypalLoggedIn.Value());
    UI_EmailInput::Store(&paypal, "signed.in@pp.com");
    EXPECT_TRUE(storage->storedPaypalLoggedIn.Value());
    UI_EmailInput::Store(&paypal, "other@pp.com");
    EXPECT_EQ(storage->storedProvidersEmails.Value().dict.at(1), "other@pp.com");
    EXPECT_FALSE(storage->storedPaypalLoggedIn.Value()) << "the sign-in shows again";
    // Without an option the email goes under key -1, the entry DefaultFor falls back to when the
    // option has none of its own.
    UI_EmailInput::Store(nullptr, "loose@yy.zz");
    EXPECT_EQ(storage->storedProvidersEmails.Value().dict.at(-1), "loose@yy.zz");
    // Three of the four calls passed a valid email, yet the step is logged once.
    EXPECT_EQ(EventsNamed("funnel_event", "step", "email_entered"), 1);
}

// A full name needs a space but no second word: "John" fails and "John " passes. Age and title
// follow two config flags, which are switched while the same fields stay in use.
TEST_F(CashoutInputsTest, FullNameAgeAndTitleValidateByTheirRules) {
    BuildProcess();
    auto* name = Field(states->profileDataPopup, "FullNameInput")->GetComponent<UI_FullNameInput>();
    const struct {
        const char* value;
        bool valid;
        const char* error;  // nullptr: none raised
    } names[] = {{"John", false, ""}, {"John ", true, nullptr}, {"John  Doe", true, nullptr},
                 {"", false, "This field is required"}};
    for (const auto& c : names) {
        // Empty again in each round, so an error raised with an empty text, as for "John", differs
        // from no error at all. It is declared before watch and therefore outlives it, which
        // matters because the handler writes to it by reference.
        std::optional<std::string> error;
        auto watch = name->OnError.SubscribeScoped([&](const std::string& text) { error = text; });
        name->SetValue(c.value);
        EXPECT_EQ(name->Validate(), c.valid) << c.value;
        if (c.error) EXPECT_EQ(error, std::optional<std::string>(c.error)) << c.value;
        else EXPECT_FALSE(error) << c.value;
    }
    // The last row is the empty name, which fails, so storage still holds the value of the row
    // before it.
    EXPECT_EQ(storage->storedFullName.Value(), "John  Doe") << "only valid names are kept";

    auto* age = Field(states->profileDataPopup, "AgeInput")->GetComponent<UI_AgeInput>();
    auto* title = Field(states->profileDataPopup, "TitleInput")->GetComponent<UI_TitleInput>();
    // With the feature off, empty fields count as filled in. With it on, both are required, and
    // the optional flag frees the age alone: in the third row the empty title still fails.
    const struct {
        bool enabled;
        bool optional;
        bool ageOk;
        bool titleOk;
    } flags[] = {{false, false, true, true}, {true, false, false, false}, {true, true, true, false}};
    for (const auto& f : flags) {
        SCOPED_TRACE(std::to_string(f.enabled) + std::to_string(f.optional));
        config->cashout_age_gender_enable.value = f.enabled;
        config->cashout_data_age_optional.value = f.optional;
        // The flags are set before the fields are blanked and checked. The title needs both its
        // chosen element and its text cleared, as they are set by separate calls.
        age->SetValue("");
        title->SetSelectedElement(std::nullopt);
        title->SetValue("");
        EXPECT_EQ(age->HasValue(), f.ageOk);
        EXPECT_EQ(age->Validate(), f.ageOk);
        EXPECT_EQ(title->HasValue(), f.titleOk);
        EXPECT_EQ(title->Validate(), f.titleOk);
    }
    // A chosen title keeps its key, whatever the language shows.
    auto elements = title->GetElements();
    // An assert rather than an expect, because elements[1] is read right after it.
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[1].text, "Mrs");
    // The element brings the key and SetValue the visible text, so "Mrs" is shown while "mrs" is
    // stored.
    title->SetSelectedElement(elements[1]);
    title->SetValue(elements[1].text);
    EXPECT_EQ(storage->storedGender.Value(), "mrs");
}

// The field starts read-only and a tap opens the address search. A found address fills it and a
// cancel leaves it as it was; after either, another tap searches again. A network failure or a
// throw makes it editable, so the user can type the address and taps no longer search.
TEST_F(CashoutInputsTest, TheAddressSearchAnswersOnTheMainThreadAndOnlyAFailureMakesTheFieldEditable) {
    const struct {
        const char* answer;  // the kit's address, or a reason after "!", or "throw"
        std::string stored;
        bool editable;
        bool searchesAgain;
    } cases[] = {{"Main St 1", "Main St 1", false, true},
                 {"!cancel", "", false, true},
                 {"!network", "", true, false},
                 {"throw", "", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        BuildProcess();
        // The checks below read SkipAppResumeAd through Instance(), so the ads system has to be in
        // the world before the tap.
        world->Build([&] { Add<TR_AdsSystem>(); });
        auto kit = std::make_shared<kits::SimulatedPlacesKit>();
        kits::Registry::Places.Install(kit);
        const std::string answer = c.answer;
        // Turns the row's text into the kit's behaviour: "!network" becomes FailWith("network"),
        // and a text without the mark is the address itself.
        if (answer == "throw")
            kit->ThrowOnSearch("the component is missing");
        else if (answer[0] == '!')
            kit->FailWith(answer.substr(1));
        else
            kit->AnswerAddress(answer);
        states->profileDataPopup.Activate(false);
        world->RunFor(0.5);
        engine::Node* node = Field(states->profileDataPopup, "AddressInput");
        auto* address = node->GetComponent<UI_AddressInput>();
        auto* field = node->GetComponent<engine::InputField>();
        ASSERT_TRUE(field->readOnly);

        engine::EventSystem::Current(*world)->TapNode(*node);
        // Waits for the kit's thread, so the answer has already been given when the text is
        // checked. No frame has run since the tap, so the field must still be empty. Without the
        // wait the check could pass just because the answer was late.
        kit->JoinAnswers();
        EXPECT_EQ(field->Text(), "") << "nothing is applied off the main thread";
        // The flag is on once a search has started, and off when starting it threw.
        EXPECT_EQ(TR_AdsSystem::Instance()->SkipAppResumeAd, answer != "throw");
        world->RunFor(0.5);
        EXPECT_EQ(field->Text(), c.stored);
        EXPECT_EQ(storage->storedAddress.Value(), c.stored);
        EXPECT_EQ(field->readOnly, !c.editable);
        EXPECT_EQ(address->AddressFailed(), c.editable);
        // Counted before the second tap, since another search may acquire the class again.
        EXPECT_EQ(kit->ClassAcquired(), 1);
        EXPECT_EQ(kit->ClassReleased(), 1) << "the handle is released, also after a throw";
        EXPECT_EQ(kit->LastApiKey().size(), 39u) << "the key of the settings";

        // Clears the selection so that the second tap meets an unselected field. After "!cancel"
        // it starts another search and the count reaches 2; after "!network" the field is editable
        // and the count stays at 1.
        engine::EventSystem::Current(*world)->SetSelected(nullptr);
        world->RunFor(0.5);
        engine::EventSystem::Current(*world)->TapNode(*node);
        kit->JoinAnswers();
        world->RunFor(0.5);
        EXPECT_EQ(kit->Searches(), c.searchesAgain ? 2 : 1);
    }
}

// Uses the callback without a world, so nothing moves the answer to the main thread here; that
// step belongs to the code that receives it. Reasons arrive unchanged, whether "cancel" or one
// like "quota_exceeded".
TEST(TrelvikPlacesCallback, AnswersOnTheComponentsThreadOnceAndPassesReasonsThrough) {
    const std::thread::id main = std::this_thread::get_id();
    const struct {
        bool success;
        const char* text;
    } cases[] = {{true, "Main St 1, 10115 Berlin"}, {false, "cancel"}, {false, "quota_exceeded"}};
    for (const auto& c : cases) {
        kits::SimulatedPlacesKit kit;
        if (c.success)
            kit.AnswerAddress(c.text);
        else
            kit.FailWith(c.text);
        // The kit delivers each answer twice. Collecting the answers in vectors lets a second one
        // show up as an extra element, which a plain flag would hide.
        kit.AnswerTwice(true);
        std::vector<std::string> successes, failures;
        std::thread::id answeredOn;
        auto callback = std::make_shared<TrelvikPlacesCallback>(
            [&](const std::string& a) {
                successes.push_back(a);
                answeredOn = std::this_thread::get_id();
            },
            [&](const std::string& r) {
                failures.push_back(r);
                answeredOn = std::this_thread::get_id();
            });
        kit.Autocomplete("activity", "key", callback);
        kit.JoinAnswers();
        // Reading answeredOn relies on JoinAnswers above, as the kit's thread writes it. A default
        // id differs from main too, so it is the vectors below that prove an answer came.
        EXPECT_NE(answeredOn, main);
        EXPECT_EQ(successes, c.success ? std::vector<std::string>{c.text} : std::vector<std::string>{});
        EXPECT_EQ(failures, c.success ? std::vector<std::string>{} : std::vector<std::string>{c.text})
            << "only the first answer counts";
    }
}

// The cash value is 3.0, so A with its minimum of 5.0 is locked, while C with a minimum of 0 is
// open. B is a donation and gets no row. Together with the coming-soon row in front, that makes
// three elements.
TEST_F(CashoutInputsTest, TheProviderListSkipsDonationsAndLocksOptionsAboveTheCashValue) {
    BuildProcess(false);
    config->show_coming_soon_paypal.value = true;
    auto a = Option(11, "A", "a", 5.0f);
    auto b = Option(12, "B", "b");
    b.donation = true;
    auto c = Option(13, "C", "c");
    StatusData status;
    status.payout_options = std::vector<PayoutOptionData>{a, b, c};
    server->MutableResponseCheckStatus() = status;
    cashout->SetData(Answer(100, 3.0f));

    UI_PaymentProviderInput* provider = nullptr;
    // The provider input is made by hand here, so the two states it works with have to be wired by
    // hand as well.
    world->Build([&] {
        provider = &world->CreateObject("Provider")->AddComponent<UI_PaymentProviderInput>();
        provider->_cashoutDataState = &states->cashoutData;
        provider->_genericPopupState = &states->genericPopup;
    });
    const auto elements = provider->GetElements();
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0].text, "Paypal (coming soon)");
    EXPECT_FALSE(elements[0].interactable);
    EXPECT_EQ(elements[1].text, "A (minimum $5.00)");
    EXPECT_FALSE(elements[1].interactable);
    EXPECT_EQ(elements[2].text, "C");
    EXPECT_TRUE(elements[2].interactable);
    // Runs the locked row's handler directly: although not interactable, the row has one, and it
    // explains the minimum in a popup.
    elements[1].onClick();
    world->RunFor(0.5);
    EXPECT_EQ(states->genericPopup.Data.overrideInfoText, "You need at least $5.00 to cash out with this option.");

    int changes = 0;
    auto watch = provider->OnDropdownValueChanged.SubscribeScoped([&] { ++changes; });
    // The choice is made by the row's text. "C" is looked up to option 13, which is put into the
    // cashout data, logged and announced once.
    provider->SetValue("C");
    ASSERT_TRUE(states->cashoutData.Data.payoutOption);
    EXPECT_EQ(states->cashoutData.Data.payoutOption->id, 13);
    EXPECT_EQ(EventsNamed("cashout_process", "status", "provider_chosen"), 1);
    EXPECT_EQ(changes, 1);
    // A text that matches no option clears the earlier choice instead of leaving C selected.
    provider->SetValue("Nope");
    EXPECT_FALSE(states->cashoutData.Data.payoutOption);
}

}  // namespace
}  // namespace trelvik::testing
