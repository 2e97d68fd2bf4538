#pragma once

#include <string>
#include <vector>

#include "app/ui/forms/UI_DropdownInputController.h"
#include "app/ui/forms/UI_FormButton.h"
#include "app/ui/forms/UI_InputController.h"

namespace trelvik {

// A text field of the feedback form; empty by default.
class UI_FeedbackInput : public UI_InputController {
public:
    std::string Value() const override { return _value; }
    void AssignValue(std::string value) override { _value = std::move(value); }
    void SetDefaultValue() override { SetValue(std::string()); }

private:
    std::string _value;
};

// The game the feedback is about: one choice per game of the stored
// installed-games list, in its order, that the games catalogue lists (its
// `app_name` shown); nothing chosen by default.
class UI_FeedbackProviderInput : public UI_DropdownInputController {
public:
    std::string Value() const override { return _value; }
    void AssignValue(std::string value) override { _value = std::move(value); }
    void SetDefaultValue() override;
    std::vector<DropdownElement> GetElements() const override;

private:
    std::string _value;
};

// The feedback form's continue button: usable once every field has a value;
// a tap goes back one UI state.
class UI_FeedbackContinueButton : public UI_FormButton {
public:
    // ---- designer data
    // The button of the forced prompt (the popup), not of a screen the user opened.
    bool _isForced = false;

protected:
    void OnSubmit() override;
};

}  // namespace trelvik
