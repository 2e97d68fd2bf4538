#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/records/remoteconfig/SupportData.h"
#include "app/ui/forms/UI_DropdownInputController.h"
#include "app/ui/forms/UI_InputController.h"
#include "app/ui/forms/UI_TextInput.h"
#include "app/ui/support/UIStateSupportData.h"

namespace trelvik {

struct StatusData;

// The reason of a support request: the reasons of "support_data" in the
// current language (element id = index). A banned user gets the second
// reason (none for the rolling accounts limit or with fewer than two);
// anyone else the reason whose key the screen was opened with.
class UI_SupportReasonInput : public UI_DropdownInputController {
public:
    std::string Value() const override { return _value; }
    void AssignValue(std::string value) override { _value = std::move(value); }
    bool Validate() override;
    void SetDefaultValue() override;
    std::vector<DropdownElement> GetElements() const override;

    // The selected reason; none when nothing valid is selected (the list may
    // have changed since).
    std::optional<ReasonData> SelectedReason() const;

    static std::vector<ReasonData> Reasons();
    // The index of the reason to preselect.
    static std::optional<int> DefaultIndex(const std::vector<ReasonData>& reasons, bool banned,
                                           const StatusData* status, const SupportStateData* data);

private:
    std::string _value;
};

// The message: valid with at least MinimumCharacters characters.
class UI_SupportMessageInputController : public UI_InputController {
public:
    static constexpr int MinimumCharacters = 50;

    std::string Value() const override { return _value; }
    void AssignValue(std::string value) override { _value = std::move(value); }
    void SetDefaultValue() override { SetValue(std::string()); }
    bool Validate() override;
    bool IsValid() const;
    // Characters, not bytes.
    static int CharacterCount(const std::string& text);

private:
    std::string _value;
};

// The message field: its label adds the minimum-characters note once the
// field has a value, red while the message is too short.
class UI_SupportMessageInput : public UI_TextInput {
public:
    // ---- designer data
    float _textOffset = 10;

    static constexpr const char* kShortColor = "#E8162F";

    void RefreshView() override;
    engine::Tween SetHasValue(bool hasValue) override;
    engine::Vector2 GetTextPosition() const override;
    void UpdateError(const std::string& error) override;
    void ClearError() override;
    // The screen text shows the label with its note: `label "..."`.
    void DescribeOnScreen(engine::ScreenLine& line) const override;
    // The label for the message.
    static std::string LabelText(bool hasValue, const std::string& message);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshLabel();
    engine::ScopedSubscription _onChanged;
};

// The e-mail a reply goes to: a valid address, kept nowhere.
class UI_SupportEmailInput : public UI_InputController {
public:
    std::string Value() const override { return _value; }
    void AssignValue(std::string value) override { _value = std::move(value); }
    void SetDefaultValue() override { SetValue(std::string()); }
    bool Validate() override;

private:
    std::string _value;
};

}  // namespace trelvik
