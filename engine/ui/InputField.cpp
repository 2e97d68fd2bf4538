/*
 * Holds and edits the text of an input field, counting characters as Text::Characters splits them,
 * not bytes. Type and Backspace work at the end of the text and need a focused, writable field;
 * SetText needs neither and applies just the length limit, not the content type. Selection events
 * open and close the edit, and DeactivateInputField and OnDisable close it through the same
 * OnDeselect path.
 */
#include "engine/ui/InputField.h"

#include <cctype>
#include <string_view>

#include "engine/ui/Text.h"

namespace engine {

namespace {

// The cast matters: std::isdigit is undefined for negative char values.
bool IsDigit(std::string_view c) { return c.size() == 1 && std::isdigit(static_cast<unsigned char>(c[0])); }
// Letters outside ASCII (any multi-byte sequence) count as letters.
bool IsLetter(std::string_view c) {
    return c.size() > 1 || (c.size() == 1 && std::isalpha(static_cast<unsigned char>(c[0])));
}

std::string CutToLimit(const std::string& text, int limit) {
    // A limit of zero or less means unlimited.
    if (limit <= 0) return text;
    auto characters = Text::Characters(text, false);
    if (static_cast<int>(characters.size()) <= limit) return text;
    std::string out;
    for (int i = 0; i < limit; ++i) out += characters[static_cast<std::size_t>(i)];
    return out;
}

}  // namespace

void InputField::SetText(std::string text) {
    text = CutToLimit(text, characterLimit);
    // Compared after the cut: with a limit of 3 and "abc" held, setting "abcd" raises nothing.
    if (text == text_) return;
    text_ = std::move(text);
    onValueChanged.Raise(text_);
}

void InputField::SetTextWithoutNotify(std::string text) { text_ = CutToLimit(text, characterLimit); }

bool InputField::Accepts(std::string_view c) const {
    if (c.empty()) return false;
    if (c.size() == 1 && (static_cast<unsigned char>(c[0]) < 0x20 || c[0] == 0x7f)) return false;  // controls, line breaks
    if (characterLimit > 0 && static_cast<int>(Text::Characters(text_, false).size()) >= characterLimit) return false;
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Autocorrected:
        case ContentType::Password:
            return true;
        case ContentType::Pin:
            return IsDigit(c);
        case ContentType::IntegerNumber:
            // Typing appends, so a minus can only lead while the text is still empty.
            return IsDigit(c) || (c == "-" && text_.empty());
        case ContentType::DecimalNumber:
            if (IsDigit(c) || (c == "-" && text_.empty())) return true;
            // One separator in total, of either kind: after "1.5" both "." and "," are refused.
            return (c == "." || c == ",") && text_.find_first_of(".,") == std::string::npos;
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsLetter(c);
        case ContentType::Name:
            return IsLetter(c) || c == " " || c == "'" || c == "-";
        case ContentType::EmailAddress: {
            if (IsDigit(c) || (c.size() == 1 && std::isalpha(static_cast<unsigned char>(c[0])))) return true;
            if (c == "@") return text_.find('@') == std::string::npos;
            if (c == ".") return !text_.empty() && text_.back() != '.';
            return c.size() == 1 && std::string_view("!#$%&'*+-/=?^_`{|}~").find(c[0]) != std::string_view::npos;
        }
    }
    return false;
}

int InputField::Type(std::string_view characters) {
    if (!focused_ || readOnly) return 0;
    int accepted = 0;
    for (auto& c : Text::Characters(characters, false)) {
        // A refused character is skipped and the rest still tried: "1a2" typed into an empty,
        // unlimited Pin field leaves "12" and returns 2.
        if (!Accepts(c)) continue;
        text_ += c;
        ++accepted;
        onValueChanged.Raise(text_);
        if (!focused_) break;  // a listener ended the edit
    }
    return accepted;
}

bool InputField::Backspace() {
    if (!focused_ || readOnly || text_.empty()) return false;
    // Split first so that a multi-byte letter is removed whole, not by its last byte.
    auto characters = Text::Characters(text_, false);
    characters.pop_back();
    text_.clear();
    for (auto& c : characters) text_ += c;
    onValueChanged.Raise(text_);
    return true;
}

std::string InputField::DisplayText() const {
    if (contentType != ContentType::Password && contentType != ContentType::Pin) return text_;
    return std::string(Text::Characters(text_, false).size(), '*');
}

void InputField::DeactivateInputField() {
    if (IsSelected()) {
        if (auto* events = EventSystem::Current(GetWorld())) {
            events->SetSelected(nullptr);
            return;
        }
    }
    if (focused_) OnDeselect({});
}

void InputField::OnSelect(const SelectionEventData& /*data*/) {
    if (focused_) return;
    focused_ = true;
    onSelect.Raise(text_);
}

void InputField::OnDeselect(const SelectionEventData& /*data*/) {
    if (!focused_) return;
    // Cleared before the events are raised, so a listener that ends the edit again stops at the
    // check above and the events are not raised twice.
    focused_ = false;
    onEndEdit.Raise(text_);
    onDeselect.Raise(text_);
}

void InputField::OnDisable() {
    if (!focused_) return;
    if (IsSelected()) {
        if (auto* events = EventSystem::Current(GetWorld())) events->SetSelected(nullptr);
    }
    // Still needed after the call above: the event system skips handlers that are not active and
    // enabled, and a focused field may not be the selected one.
    if (focused_) OnDeselect({});
}

}  // namespace engine
