/*
 * Drives the app's language screen by taps and checks the picker, the Save and Cancel buttons and
 * the stored language together. A choice in the dropdown is only a proposal: it changes the flag
 * and shows the buttons, while storage and the translated screen change on Save, and Cancel
 * returns the picker to the stored language. The helpers read what the screen shows, and the tests
 * compare it with the values in storage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/AppUIStates.h"
#include "app/scenes/LanguageScreen.h"
#include "app/ui/forms/UI_DropdownElement.h"
#include "app/ui/forms/UI_DropdownInput.h"
#include "app/ui/localization/UI_LanguageController.h"
#include "app/ui/localization/UI_LanguageInput.h"
#include "engine/ui/EventSystem.h"
#include "tests/app/ui/localization/LocalizedComponentsFixture.h"

namespace trelvik::testing {
namespace {

// The app's language screen, opened, over the string table of the app's
// assets, in English.
class LanguagePickerTest : public LocalizedComponentsTest {
protected:
    void SetUp() override {
        LocalizedComponentsTest::SetUp();
        Ready();
        SetLanguage(SupportedLanguage::English);
        auto& states = AppUIStates::Of(*world);
        world->Build([&] { LanguageScreen::Build(*world, states); });
        engine::Node* field = world->FindObject("LanguageInput");
        // A fatal failure in SetUp also keeps the test body from running, so no test goes on
        // without the field.
        ASSERT_NE(field, nullptr);
        input = field->GetComponent<UI_LanguageInput>();
        dropdown = field->GetComponent<UI_DropdownInput>();
        controller = world->FindFirst<UI_LanguageController>(true);
        Open(states.language);
    }

    void Tap(engine::Node& node) {
        engine::EventSystem::Current(*world)->TapNode(node);
        // Gives the list and the buttons half a second of world time to react before the test
        // looks at them.
        world->RunFor(0.5);
    }
    // Opens the list and taps the row that reads the text.
    void Choose(const std::string& text) {
        Tap(dropdown->Object());
        ASSERT_TRUE(dropdown->IsOpen());
        // Rows are matched by the text they show, so the argument has to be in the current
        // language: once German is saved, the first row reads "Englisch (USA)".
        for (const auto& ref : dropdown->Elements())
            if (auto* row = ref.Get(); row && row->Element().text == text) return Tap(row->Object());
        FAIL() << "no row " << text;
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const auto& ref : dropdown->Elements()) rows.push_back(ref.Get()->Element().text);
        return rows;
    }
    bool ButtonsShown() const {
        const bool save = controller->_saveButton.Get()->Object().ActiveSelf();
        EXPECT_EQ(save, controller->_cancelButton.Get()->Object().ActiveSelf()) << "Save and Cancel go together";
        return save;
    }
    std::string Shown() const { return dropdown->_inputText.Get()->text; }
    std::string Flag() const {
        auto* flag = input->_countryFlag.Get();
        // A hidden flag can still hold a sprite, so it reads as "(none)" whatever the sprite is.
        return flag->Object().ActiveSelf() ? flag->sprite : "(none)";
    }
    std::string Title() const { return world->FindObject("Title")->GetComponent<engine::Text>()->text; }

    UI_LanguageInput* input = nullptr;
    UI_DropdownInput* dropdown = nullptr;
    UI_LanguageController* controller = nullptr;
};

TEST_F(LanguagePickerTest, OffersTheThirteenLanguagesWithTheCurrentOneSelected) {
    // Read without a tap on the field: the rows exist as soon as the screen is open, and their
    // order counts.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"English (US)", "German", "French", "Spanish", "Portuguese", "Italian",
                                                "Korean", "Japanese", "Dutch", "Polish", "Indonesian", "Filipino",
                                                "Russian"}));
    EXPECT_EQ(Shown(), "English (US)");
    EXPECT_EQ(input->SelectedLanguage(), SupportedLanguage::English);
    EXPECT_EQ(Flag(), "flag_us");
    EXPECT_FALSE(ButtonsShown());
    EXPECT_EQ(Title(), "Language");
}

TEST_F(LanguagePickerTest, TheCurrentLanguageShowsNoButtonsAndAnotherShowsBoth) {
    Choose("English (US)");
    EXPECT_FALSE(ButtonsShown());
    Choose("German");
    EXPECT_TRUE(ButtonsShown());
    EXPECT_EQ(Flag(), "flag_de");
    EXPECT_EQ(Title(), "Language") << "nothing changes before Save";
    // The buttons depend on the stored language, not on the last choice: English is still stored,
    // so going back to it hides them.
    Choose("English (US)");
    EXPECT_FALSE(ButtonsShown());
}

TEST_F(LanguagePickerTest, SaveMakesTheChoiceCurrentHidesTheButtonsAndReTranslatesTheScreen) {
    // Cleared first, since otherwise a true left from before would pass the check below.
    storage->storedCurrentLanguageUpdated.SetValue(false);
    Choose("German");
    Tap(controller->_saveButton.Get()->Object());
    EXPECT_EQ(storage->storedCurrentLanguage.Value(), SupportedLanguage::German);
    EXPECT_TRUE(storage->storedCurrentLanguageUpdated.Value()) << "the backend learns of the change";
    EXPECT_FALSE(ButtonsShown());
    EXPECT_EQ(Title(), "Sprache");
    EXPECT_EQ(Shown(), "Deutsch");
    EXPECT_EQ(Rows().front(), "Englisch (USA)");
    EXPECT_EQ(Flag(), "flag_de");
}

TEST_F(LanguagePickerTest, CancelPutsThePickerBackToTheCurrentLanguage) {
    // Cleared so that a false at the end shows that neither the choice nor Cancel marked the
    // language as changed.
    storage->storedCurrentLanguageUpdated.SetValue(false);
    Choose("Japanese");
    ASSERT_TRUE(ButtonsShown());
    Tap(controller->_cancelButton.Get()->Object());
    EXPECT_EQ(storage->storedCurrentLanguage.Value(), SupportedLanguage::English);
    EXPECT_FALSE(storage->storedCurrentLanguageUpdated.Value());
    EXPECT_FALSE(ButtonsShown());
    EXPECT_EQ(Shown(), "English (US)");
    EXPECT_EQ(Flag(), "flag_us");
}

}  // namespace
}  // namespace trelvik::testing
