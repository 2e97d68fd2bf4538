/*
 * Tests form fields, the submit button, the drop-down and the keyboard scroller on screens built
 * in code. A controller such as NameField or ChoiceField holds the value and the rule, and a view
 * on the same node shows value, label and error. The form gathers the controllers and tells the
 * button whether all fields are filled; a tap on the button validates them before it submits.
 * Tests first build, then open a state, and act through taps and typing, with world time run on so
 * that animations have ended before anything is measured.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "app/ui/forms/UI_DropdownElement.h"
#include "app/ui/forms/UI_DropdownInput.h"
#include "app/ui/forms/UI_FormButton.h"
#include "app/ui/forms/UI_FormController.h"
#include "app/ui/forms/UI_FormKeyboardScrollController.h"
#include "app/ui/forms/UI_TextInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/ScreenText.h"
#include "tests/app/ui/UITestSupport.h"

namespace trelvik::testing {
namespace {

using ::testing::HasSubstr;

// A text field with a default and a rule; its error names the field.
class NameField : public UI_InputController {
public:
    std::string defaultValue;
    std::string value;
    std::string error = "Enter your name";
    // While no rule is set, any value passes, the empty one included.
    std::function<bool(const std::string&)> rule;
    // Counts the calls, so a test can tell whether validation went on after another field had
    // failed.
    int validations = 0;

    std::string Value() const override { return value; }
    void AssignValue(std::string text) override { value = std::move(text); }
    void SetDefaultValue() override { value = defaultValue; }
    bool Validate() override {
        ++validations;
        if (rule && !rule(value)) {
            ShowError(error);
            return false;
        }
        return true;
    }
};

// A drop-down of fixed choices; its default is a text that may match any.
class ChoiceField : public UI_DropdownInputController {
public:
    std::vector<DropdownElement> choices;
    std::string defaultValue;
    std::string value;

    std::string Value() const override { return value; }
    void AssignValue(std::string text) override { value = std::move(text); }
    void SetDefaultValue() override { value = defaultValue; }
    std::vector<DropdownElement> GetElements() const override { return choices; }
    // Judges by the matching choice and not by the text: a value that names no choice fails even
    // though it is not empty.
    bool Validate() override {
        if (SelectedElement()) return true;
        ShowError("Choose a country");
        return false;
    }
};

// Counts the submits that get through; a tap stopped by failed validation leaves the number
// unchanged.
class SubmitButton : public UI_FormButton {
public:
    int submits = 0;

protected:
    void OnSubmit() override { ++submits; }
};

// Both anchors share one point, so sizeDelta is the node's real size. The y is a fraction of the
// parent's height: 0.8 places the node four fifths of the way up.
engine::Node* At(engine::Node& parent, const std::string& name, float y, engine::Vector2 size = {800, 100}) {
    engine::Node* node = parent.CreateChild(name);
    node->Rect().anchorMin = node->Rect().anchorMax = {0.5f, y};
    node->Rect().sizeDelta = size;
    return node;
}

// The outline, the floating label and the error line of a field view.
template <typename TView>
TView& WireView(engine::Node& node) {
    // Every view gets the same parts, which is why the view type is a template parameter. The
    // outline sits on the field's own node and also makes it a target for taps.
    auto& outline = node.AddComponent<engine::Image>();
    engine::Node* labelParent = node.CreateChild("LabelParent");
    // Stretched over the whole field, so the label's parent is as high as the field: 100 with the
    // default size of At.
    labelParent->Rect().anchorMin = {0, 0};
    labelParent->Rect().anchorMax = {1, 1};
    labelParent->Rect().sizeDelta = {0, 0};
    engine::Node* label = labelParent->CreateChild("Label");
    auto& labelImage = label->AddComponent<engine::Image>();
    auto& name = label->CreateChild("Name")->AddComponent<engine::Text>();
    name.text = node.Name();
    auto& value = node.CreateChild("Value")->AddComponent<engine::Text>();
    auto& error = node.CreateChild("Error")->AddComponent<engine::Text>();
    auto& view = node.AddComponent<TView>();
    // The references are empty until these lines have run, so nothing the view does while it is
    // being added may rely on them.
    view._outlineImage = engine::RefTo(&outline);
    view._textLayout = engine::RefTo(&labelImage);
    view._textLayoutParent = labelParent->SelfRef();
    view._inputNameText = engine::RefTo(&name);
    view._inputText = engine::RefTo(&value);
    view._errorText = engine::RefTo(&error);
    return view;
}

class FormsTest : public UIFixture {
protected:
    // These pointers are null until BuildForm has run. The world owns the objects behind them.
    NameField* first = nullptr;
    NameField* second = nullptr;
    UI_TextInput* firstView = nullptr;
    UI_TextInput* secondView = nullptr;
    engine::InputField* firstField = nullptr;
    engine::InputField* secondField = nullptr;
    UI_FormController* form = nullptr;
    SubmitButton* submit = nullptr;
    engine::Image* submitImage = nullptr;

    // Puts input field, controller and view on one node. The view and the field go back through
    // the reference parameters, the controller as the result.
    NameField& AddTextField(engine::Node& content, const std::string& name, float y, UI_TextInput*& view,
                            engine::InputField*& field) {
        engine::Node* node = At(content, name, y);
        field = &node->AddComponent<engine::InputField>();
        auto& controller = node->AddComponent<NameField>();
        view = &WireView<UI_TextInput>(*node);
        view->_inputField = engine::RefTo(field);
        return controller;
    }

    // Screen A holds a form of two text fields and a submit button.
    void BuildForm() {
        // The form's list of inputs is filled by hand, and the button is given the form it has to
        // ask. The state added afterwards has no content; opening it is how a test leaves the
        // form.
        AddState(a, 10, [&](engine::Node& content) {
            first = &AddTextField(content, "FirstName", 0.8f, firstView, firstField);
            second = &AddTextField(content, "LastName", 0.6f, secondView, secondField);
            form = &content.AddComponent<UI_FormController>();
            form->_inputs = {engine::RefTo<UI_InputController>(first), engine::RefTo<UI_InputController>(second)};
            engine::Node* button = At(content, "Submit", 0.2f);
            submitImage = &button->AddComponent<engine::Image>();
            button->AddComponent<engine::Button>();
            submit = &button->AddComponent<SubmitButton>();
            submit->_formController = engine::RefTo(form);
            submit->_buttonImage = engine::RefTo(submitImage);
        });
        AddState(b, 10);
    }

    // With back set the fields keep what they hold; without it they return to their defaults.
    // Settle then lets the opening finish before the test goes on.
    void Open(UIStateBase& state, bool back = false) {
        state.Activate(back);
        Settle();
    }

    // Half a second lets the animations started by the tap end, so that positions, scales and
    // rotations can be checked at their final values.
    void Tap(engine::Node& node) {
        engine::EventSystem::Current(*world)->TapNode(node);
        world->RunFor(0.5);
    }

    void TypeInto(engine::InputField& field, const std::string& text) {
        Tap(field.Object());
        // Type adds to what is there, so the old text is removed first. Without this, typing
        // "typed" into a field that holds "default" would not leave "typed" alone.
        field.SetText("");
        field.Type(text);
        field.DeactivateInputField();
        world->RunFor(0.5);
    }

    bool SubmitInteractable() const { return submit->Object().GetComponent<engine::Button>()->interactable; }
};

// The form starts incomplete because the second field has no default. A hidden field does not
// count, so with that one inactive the first field's text is enough.
TEST_F(FormsTest, AFormIsCompleteWhenEveryVisibleFieldHasAValueAndTheButtonFollows) {
    BuildForm();
    first->defaultValue = "Ada";
    int changes = 0;
    // Subscribed before the form is opened, so the single change expected later also shows that
    // opening it announced none.
    auto counting = form->OnAllFieldsHaveValuesChanged.SubscribeScoped([&] { ++changes; });
    Open(a);
    EXPECT_FALSE(form->AllFieldsHaveValues());
    EXPECT_FALSE(SubmitInteractable());
    EXPECT_EQ(submitImage->color, submit->_disabledColor);

    // The only empty field hidden: complete.
    second->Object().SetActive(false);
    TypeInto(*firstField, "Ada L");
    EXPECT_TRUE(form->AllFieldsHaveValues());
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(SubmitInteractable());
    EXPECT_EQ(submitImage->color, submit->_normalColor);

    Tap(firstField->Object());
    // Typed without clearing, unlike TypeInto: "Ada L" becomes "Ada Lovelace". The form was
    // complete before and still is, so no further change is announced.
    firstField->Type("ovelace");
    EXPECT_EQ(first->Value(), "Ada Lovelace");
    EXPECT_EQ(changes, 1) << "raised only when the result changes";
}

TEST_F(FormsTest, OneTapOnSubmitShowsTheErrorsOfBothInvalidFieldsAndDoesNotSubmit) {
    BuildForm();
    // The rule separates filled from valid: "Al" and "Bo" have two characters, enough to enable
    // the button but too few to pass. "Alan" and "Bond" pass later.
    auto atLeastThree = [](const std::string& text) { return text.size() >= 3; };
    first->rule = atLeastThree;
    second->rule = atLeastThree;
    second->error = "Enter your last name";
    Open(a);
    TypeInto(*firstField, "Al");
    TypeInto(*secondField, "Bo");
    ASSERT_TRUE(SubmitInteractable());

    Tap(submit->Object());
    EXPECT_EQ(submit->submits, 0);
    EXPECT_EQ(first->validations, 1);
    EXPECT_EQ(second->validations, 1) << "validation does not stop at the first failure";
    EXPECT_EQ(firstView->ErrorMessage(), "Enter your name");
    EXPECT_EQ(secondView->ErrorMessage(), "Enter your last name");
    EXPECT_EQ(firstField->Text(), "Al") << "the entered values stay";
    // The rendered screen puts the error after the value, marked by an exclamation mark, so value
    // and message are checked together on the right field.
    const std::string screen = engine::ScreenText::Render(*world);
    EXPECT_THAT(screen, HasSubstr("\"Al\" !Enter your name")) << screen;
    EXPECT_THAT(screen, HasSubstr("\"Bo\" !Enter your last name")) << screen;

    TypeInto(*firstField, "Alan");
    TypeInto(*secondField, "Bond");
    EXPECT_FALSE(firstView->HasError()) << "typing clears the error";
    Tap(submit->Object());
    EXPECT_EQ(submit->submits, 1);
}

// The same two screens are visited twice, once returning with back set and once without. The
// second field has an empty default, so the fresh opening leaves it empty.
TEST_F(FormsTest, GoingBackKeepsWhatWasTypedAndAFreshOpeningResetsToTheDefaults) {
    BuildForm();
    first->defaultValue = "default";
    Open(a);
    EXPECT_EQ(firstField->Text(), "default");
    TypeInto(*firstField, "typed");
    TypeInto(*secondField, "also typed");

    Open(b);
    Open(a, /*back=*/true);
    EXPECT_EQ(first->Value(), "typed");
    EXPECT_EQ(firstField->Text(), "typed");
    EXPECT_EQ(secondField->Text(), "also typed");

    Open(b);
    Open(a);
    EXPECT_EQ(first->Value(), "default");
    EXPECT_EQ(firstField->Text(), "default");
    EXPECT_EQ(secondField->Text(), "");
}

TEST_F(FormsTest, AShownErrorIgnoresTheNextAndAnEmptyMessageStillMarksTheField) {
    BuildForm();
    Open(a);
    // Whether a field has an error is kept apart from the message: an empty one still colours the
    // outline, and it also blocks the next message until typing clears it.
    first->ShowError("");
    EXPECT_TRUE(firstView->HasError());
    EXPECT_EQ(firstView->_outlineImage.Get()->color, firstView->_errorColor);
    first->ShowError("Enter your name");
    EXPECT_EQ(firstView->ErrorMessage(), "") << "the shown error stays";
    TypeInto(*firstField, "x");
    EXPECT_FALSE(firstView->HasError());
    first->ShowError("Enter your name");
    EXPECT_EQ(firstView->ErrorMessage(), "Enter your name");
}

TEST_F(FormsTest, FocusLiftsTheLabelOfAnEmptyFieldAndLosingItLowersIt) {
    BuildForm();
    Open(a);
    auto* label = firstView->_textLayout.Get();
    EXPECT_EQ(label->Object().Rect().localScale.x, 1.0f);
    Tap(firstField->Object());
    EXPECT_TRUE(firstView->IsSelected());
    EXPECT_NEAR(label->Object().Rect().localScale.x, 0.8f, 1e-4);
    EXPECT_NEAR(label->Object().Rect().anchoredPosition.y, 50, 1e-3) << "half the parent's height";
    EXPECT_EQ(firstView->_outlineImage.Get()->color, firstView->_selectedColor);
    // Takes the focus away without a tap on another object, then waits for the label to come down.
    // As the field is still empty, the outline gets the colour for empty fields.
    engine::EventSystem::Current(*world)->SetSelected(nullptr);
    world->RunFor(0.5);
    EXPECT_FALSE(firstView->IsSelected());
    EXPECT_NEAR(label->Object().Rect().localScale.x, 1.0f, 1e-4);
    EXPECT_EQ(firstView->_outlineImage.Get()->color, firstView->_outlineEmptyColor);
}

// ---- the drop-down

class DropdownTest : public FormsTest {
protected:
    ChoiceField* choices = nullptr;
    UI_DropdownInput* dropdown = nullptr;
    engine::Node* list = nullptr;
    // Something outside the drop-down that can be tapped, to take the selection away from it.
    engine::Node* elsewhere = nullptr;

    // Builds the field with its list and opens the screen, so tests start with the list filled and
    // closed. The arguments are moved into the controller, so the inner function must run only
    // once.
    void BuildDropdown(std::vector<DropdownElement> elements, std::string value) {
        AddState(a, 10, [&](engine::Node& content) {
            engine::Node* node = At(content, "Country", 0.8f);
            auto& trigger = node->AddComponent<engine::EventTrigger>();
            choices = &node->AddComponent<ChoiceField>();
            choices->choices = std::move(elements);
            choices->defaultValue = std::move(value);
            auto& arrow = node->CreateChild("Arrow")->AddComponent<engine::Image>();
            list = node->CreateChild("List");
            // Anchored along the field's lower edge with the pivot at its own top, so the list is
            // as wide as the field and grows downwards when its height changes.
            list->Rect().anchorMin = {0, 0};
            list->Rect().anchorMax = {1, 0};
            list->Rect().pivot = {0.5f, 1};
            // The list has a canvas and a raycaster of its own, so it can be hidden and closed to
            // taps while the field itself stays visible.
            auto& canvas = list->AddComponent<engine::Canvas>();
            auto& raycaster = list->AddComponent<engine::GraphicRaycaster>();
            list->AddComponent<engine::RectMask>();
            auto& layout = list->AddComponent<engine::VerticalLayoutGroup>();
            layout.childControlWidth = true;
            layout.childForceExpandWidth = true;
            dropdown = &WireView<UI_DropdownInput>(*node);
            dropdown->_eventTrigger = engine::RefTo(&trigger);
            dropdown->_elementsParent = list->SelfRef();
            dropdown->_canvas = engine::RefTo(&canvas);
            dropdown->_graphicRaycaster = engine::RefTo(&raycaster);
            dropdown->_verticalLayoutGroup = engine::RefTo(&layout);
            dropdown->_dropdownArrowIcon = engine::RefTo(&arrow);
            // Makes one row for each choice. The preferred height of 80 is what the list adds up
            // when it opens.
            dropdown->_elementTemplate = [](engine::Node* parent) {
                engine::Node* row = parent->CreateChild("Choice");
                row->Rect().sizeDelta = {0, 80};
                row->AddComponent<engine::LayoutElement>().preferredHeight = 80;
                row->AddComponent<engine::Image>();
                row->AddComponent<engine::Button>();
                auto& text = row->CreateChild("Label")->AddComponent<engine::Text>();
                // The label must not catch the tap, which is meant for the button on the row
                // around it.
                text.raycastTarget = false;
                row->AddComponent<UI_DropdownElement>()._text = engine::RefTo(&text);
                return row;
            };
            elsewhere = At(content, "Elsewhere", 0.1f);
            elsewhere->AddComponent<engine::Image>();
        });
        AddState(b, 10);
        Open(a);
    }

    // An index outside the list throws instead of reading past its end. Rows are rebuilt on a
    // fresh opening, so a reference should not be kept across one.
    UI_DropdownElement& Element(std::size_t index) { return *dropdown->Elements().at(index).Get(); }
    // Reads the selection from the rows, so it can be compared with what the controller reports.
    std::vector<bool> Marks() {
        std::vector<bool> marks;
        for (const auto& element : dropdown->Elements()) marks.push_back(element.Get()->Element().isSelected);
        return marks;
    }
    static DropdownElement Choice(int id, std::string text, bool interactable = true) {
        DropdownElement element;
        element.id = id;
        element.text = std::move(text);
        element.interactable = interactable;
        return element;
    }
};

// Selection goes by text, from the first choice on. "Georgia" stands at ids 2 and 3, so id 2 is
// selected and only the middle row is marked.
TEST_F(DropdownTest, AValueMatchingNoChoiceSelectsNoneAndOneMatchingTwoSelectsTheFirst) {
    BuildDropdown({Choice(1, "France"), Choice(2, "Spain")}, "Narnia");
    EXPECT_FALSE(choices->SelectedElement());
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false}));

    choices->choices = {Choice(1, "Spain"), Choice(2, "Georgia"), Choice(3, "Georgia")};
    choices->defaultValue = "Georgia";
    // Choices and default are taken up on opening, so the screen is left and opened afresh for the
    // new ones to apply.
    Open(b);
    Open(a);
    ASSERT_TRUE(choices->SelectedElement());
    EXPECT_EQ(choices->SelectedElement()->id, 2);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(dropdown->Elements().size(), 3u) << "the list is rebuilt on every fresh opening";
}

TEST_F(DropdownTest, ATapOpensTheListAndTurnsTheArrowAndChoosingSelectsClosesAndClearsTheError) {
    BuildDropdown({Choice(1, "France"), Choice(2, "Spain")}, "");
    auto* canvas = dropdown->_canvas.Get();
    EXPECT_FALSE(canvas->Enabled()) << "the list is not drawn while closed";
    // Validation with nothing chosen gives the field an error, which the choice made below has to
    // clear.
    EXPECT_FALSE(choices->Validate());
    EXPECT_TRUE(dropdown->HasError());

    Tap(dropdown->Object());
    EXPECT_TRUE(dropdown->IsOpen());
    EXPECT_TRUE(canvas->Enabled());
    // Two rows of 80 with no spacing set give 160.
    EXPECT_NEAR(list->Rect().sizeDelta.y, 160, 1e-3) << "the list opens to its preferred height";
    EXPECT_NEAR(dropdown->_dropdownArrowIcon.Get()->Object().Rect().localRotationY, 180, 1e-3);
    EXPECT_THAT(engine::ScreenText::RenderTree(*world), HasSubstr("rotY=180"));
    const std::string screen = engine::ScreenText::Render(*world);
    EXPECT_THAT(screen, HasSubstr("Dropdown #")) << screen;
    EXPECT_THAT(screen, HasSubstr("[open] !Choose a country")) << screen;
    EXPECT_THAT(screen, HasSubstr("Button #")) << screen;

    Tap(Element(1).Object());
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(choices->Value(), "Spain");
    EXPECT_EQ(choices->SelectedElement()->id, 2);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, true}));
    EXPECT_FALSE(dropdown->HasError()) << "choosing a value fixes the field";
    EXPECT_FALSE(canvas->Enabled());
    EXPECT_NEAR(dropdown->_dropdownArrowIcon.Get()->Object().Rect().localRotationY, 0, 1e-3);
    // The line must end right after the value, so neither the open mark nor an error may follow
    // it. The number after the sign can be any.
    EXPECT_TRUE(std::regex_search(engine::ScreenText::Render(*world), std::regex(R"re(Dropdown #[0-9]+ "Spain"\n)re")));
}

// Not interactable here means that the choice cannot become the value; tapping it still works. It
// starts from a selected "France", so that the clearing is visible.
TEST_F(DropdownTest, ANonInteractableChoiceClearsTheSelectionRunsItsActionAndCloses) {
    int clicks = 0;
    auto other = Choice(9, "Other country", false);
    other.onClick = [&] { ++clicks; };
    BuildDropdown({Choice(1, "France"), other}, "France");
    ASSERT_TRUE(choices->SelectedElement());
    Tap(dropdown->Object());
    Tap(Element(1).Object());
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(choices->SelectedElement());
    EXPECT_EQ(choices->Value(), "");
    EXPECT_FALSE(dropdown->IsOpen());
}

TEST_F(DropdownTest, PressingAChoiceDoesNotCloseTheListEarlyButATapElsewhereDoes) {
    BuildDropdown({Choice(1, "France"), Choice(2, "Spain")}, "");
    Tap(dropdown->Object());
    auto* events = engine::EventSystem::Current(*world);
    // Reproduces the moment between press and release: the selection has already moved to the row,
    // but no click has come yet. If the list closed now, the click would find no row to choose.
    engine::PointerEventData press;
    press.pressRaycast = &Element(0).Object();
    events->SetSelected(&Element(0).Object(), &press);
    EXPECT_TRUE(dropdown->IsOpen()) << "a press on a choice moved the selection there";

    // The selection returns to the field first, so the tap elsewhere really takes it away from the
    // drop-down.
    events->SetSelected(&dropdown->Object());
    Tap(*elsewhere);
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_FALSE(choices->SelectedElement()) << "closing picks nothing";
}

// ---- the keyboard scroller

TEST_F(FormsTest, FocusMovesTheFormSoTheTopFieldClearsTheNotchByThePadding) {
    // The safe area ends at 950 of 1000, which leaves a strip of 50 at the top for the notch.
    engine::Screen::Of(*world).SetSize(1000, 1000);
    engine::Screen::Of(*world).SetSafeArea({0, 0, 1000, 950});
    UI_FormKeyboardScrollController* scroller = nullptr;
    engine::InputField* top = nullptr;
    engine::Node* formContent = nullptr;
    AddState(a, 10, [&](engine::Node& content) {
        formContent = &content;
        engine::Node* field = content.CreateChild("TopField");
        // The field hangs from the top edge, 50 below it, so its top is at 950 and touches the
        // notch. From the centre at 500 that is 450.
        field->Rect().anchorMin = field->Rect().anchorMax = {0.5f, 1};
        field->Rect().pivot = {0.5f, 1};
        field->Rect().anchoredPosition = {0, -50};
        field->Rect().sizeDelta = {800, 100};
        field->AddComponent<engine::Image>();
        top = &field->AddComponent<engine::InputField>();
        scroller = &content.AddComponent<UI_FormKeyboardScrollController>();
        scroller->_inputFields = {engine::RefTo(top)};
        scroller->_formContent = content.SelfRef();
        scroller->_scrollPadding = 40;
        // Shorter than the half second that Tap waits, so the move is over when the position is
        // read.
        scroller->_scrollDuration = 0.25f;
    });
    Open(a);
    // H = 1000, y = 450 (the field's top above the form's centre), s = 50.
    EXPECT_NEAR(scroller->TargetFor(*top), 500 - 450 - 40 - 50, 1e-3);
    Tap(top->Object());
    // The target is negative, so the form moves down, by 40. This takes the field's top from 950
    // to 910.
    EXPECT_NEAR(formContent->Rect().anchoredPosition.y, -40, 1e-3);
    const float fieldTop = engine::RectUtility::WorldRect(top->Object()).yMax();
    EXPECT_NEAR(fieldTop, 950 - 40, 1e-3) << "below the notch by the padding";
    // Without focus there is nothing to keep clear of the notch, and the form goes back to where
    // it was.
    engine::EventSystem::Current(*world)->SetSelected(nullptr);
    world->RunFor(0.5);
    EXPECT_NEAR(formContent->Rect().anchoredPosition.y, 0, 1e-3);
}

}  // namespace
}  // namespace trelvik::testing
