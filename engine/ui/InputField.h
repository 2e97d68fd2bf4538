#pragma once

#include <string>
#include <string_view>

#include "engine/events/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// What a text field accepts as it is typed into.
enum class ContentType {
    Standard,
    Autocorrected,
    IntegerNumber,  // digits, a leading minus
    DecimalNumber,  // digits, a leading minus, one decimal point
    Alphanumeric,   // letters and digits
    Name,           // letters, spaces, apostrophes and hyphens
    EmailAddress,   // the characters of an address, one '@'
    Password,       // anything, shown as '*'
    Pin,            // digits, shown as '*'
};

// A one-line text field. Selecting it (a tap, or Select/ActivateInputField)
// gives it the focus: onSelect; typing then changes the text one character at
// a time (onValueChanged each time), filtered by the content type and the
// character limit; losing the selection ends the edit: onEndEdit, then
// onDeselect.
class InputField : public Selectable, public IPointerClickHandler {
public:
    ContentType contentType = ContentType::Standard;
    // At most this many characters (0: no limit).
    int characterLimit = 0;
    bool readOnly = false;
    // The phone keyboard hides the field's own input line (the app then clears
    // the selection itself when the focus goes).
    bool hidesMobileInput = false;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSelect;
    Event<const std::string&> onDeselect;

    const std::string& Text() const { return text_; }
    // Sets the text (cut to the limit); raises onValueChanged when it changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    bool IsFocused() const { return focused_; }
    void ActivateInputField() { Select(); }
    // Ends the edit and gives up the selection.
    void DeactivateInputField();

    // Types the characters as a keyboard would; returns how many were accepted.
    // Nothing is typed unless the field has the focus and is not read-only.
    int Type(std::string_view characters);
    // Deletes the last character, as the keyboard's delete key.
    bool Backspace();

    // The text as the field shows it (masked for passwords and pins).
    std::string DisplayText() const;
    // Whether the character (one UTF-8 sequence) may follow the current text.
    bool Accepts(std::string_view character) const;

    void OnPointerClick(const PointerEventData& /*data*/) override {}
    void OnSelect(const SelectionEventData& data) override;
    void OnDeselect(const SelectionEventData& data) override;

protected:
    void OnDisable() override;

private:
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
