/*
 * Supplies the inputs of the support form: the reason drop-down, the message with its minimum
 * length, and the e-mail. The reason input stores a position and a text but no list; it asks the
 * remote configuration for the reasons again whenever it fills, preselects or checks. The message
 * controller owns the text and the length rule, while the message field listens to it between
 * enable and disable and redraws its label. A failed validation shows an error on the input and
 * returns false.
 */
#include "app/trust/support/UI_SupportInputs.h"

#include "app/cashout/inputs/UI_EmailInput.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/records/backend/StatusData.h"
#include "app/trust/support/ContactUsHelper.h"
#include "app/ui/UICommander.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "engine/ui/RectUtility.h"

namespace trelvik {

// Without a configuration or support data the list is empty, which callers handle like a list with
// no match. The language is read on this call, so a later call can return other texts.
std::vector<ReasonData> UI_SupportReasonInput::Reasons() {
    auto* config = TR_RemoteConfigSystem::Instance();
    if (!config || !config->support_data.value) return {};
    return config->support_data.value->GetReasons(ContactUsHelper::LanguageName());
}

// The ban is decided first, so a banned user's opening reason is ignored. With three reasons, a
// ban for another cause gives index 1; with one reason, or with no status to read the cause from,
// nothing is preselected.
std::optional<int> UI_SupportReasonInput::DefaultIndex(const std::vector<ReasonData>& reasons, bool banned,
                                                       const StatusData* status, const SupportStateData* data) {
    if (banned) {
        if (!status || status->ban_reason == "rolling_accounts_limit" || reasons.size() < 2) return std::nullopt;
        return 1;
    }
    if (!data || data->reason.empty()) return std::nullopt;
    // If two reasons share a key, the first one wins.
    for (std::size_t i = 0; i < reasons.size(); ++i)
        if (reasons[i].key == data->reason) return static_cast<int>(i);
    return std::nullopt;
}

std::vector<DropdownElement> UI_SupportReasonInput::GetElements() const {
    std::vector<DropdownElement> elements;
    const auto reasons = Reasons();
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        DropdownElement element;
        // The id is the position in this list, and SelectedReason uses it to find the reason
        // again. Reordering or filtering the elements here would make it pick the wrong one.
        element.id = static_cast<int>(i);
        element.text = reasons[i].text;
        elements.push_back(std::move(element));
    }
    return elements;
}

void UI_SupportReasonInput::SetDefaultValue() {
    // Selection and text are emptied before the lookup, because the early return below must leave
    // a blank input and not the previous choice.
    SetSelectedElement(std::nullopt);
    _value.clear();
    auto* server = Server::Instance();
    const bool banned = server && server->Status == UserStatus::Banned;
    auto* behaviour = GetUIBehaviour();
    // The cast yields null when another kind of state is active. Then a user who isn't banned gets
    // no preselected reason.
    const auto* state = behaviour ? dynamic_cast<UIStateSupportData*>(behaviour->ActiveState()) : nullptr;
    const auto reasons = Reasons();
    const auto index = DefaultIndex(reasons, banned, UICommander::LatestStatus(), state ? &state->Data : nullptr);
    if (!index) return;
    DropdownElement element;
    element.id = *index;
    // The index is within bounds because DefaultIndex searched this same local list; fetching the
    // reasons again here would lose that guarantee.
    element.text = reasons[static_cast<std::size_t>(*index)].text;
    SetSelectedElement(element);
    SetValue(element.text);
}

std::optional<ReasonData> UI_SupportReasonInput::SelectedReason() const {
    const auto& selected = SelectedElement();
    if (!selected) return std::nullopt;
    const auto reasons = Reasons();
    // The list is fetched anew, so a stored id can be too large by now: id 4 is refused when only
    // four reasons remain.
    if (selected->id < 0 || selected->id >= static_cast<int>(reasons.size())) return std::nullopt;
    return reasons[static_cast<std::size_t>(selected->id)];
}

bool UI_SupportReasonInput::Validate() {
    if (SelectedReason()) return true;
    ShowError("");
    return false;
}

int UI_SupportMessageInputController::CharacterCount(const std::string& text) {
    int count = 0;
    // In UTF-8 the bytes after the first of a character have the top bits 10 and are skipped. An
    // "é" is two bytes, C3 and A9, and counts once.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

// Spaces and line breaks count as characters too; nothing is trimmed first.
bool UI_SupportMessageInputController::IsValid() const { return CharacterCount(_value) >= MinimumCharacters; }

bool UI_SupportMessageInputController::Validate() {
    if (IsValid()) return true;
    ShowError("");
    return false;
}

std::string UI_SupportMessageInput::LabelText(bool hasValue, const std::string& message) {
    std::string label = LocalizationSystem::Localize("message", TextCase::Capitalized);
    if (!hasValue) return label;
    auto note = LocalizationSystem::Localize("minimum_characters");
    const std::string count = std::to_string(UI_SupportMessageInputController::MinimumCharacters);
    // The 3 is the length of "{0}". Only the first placeholder is filled, and a translation
    // without one is used as it stands.
    if (auto at = note.find("{0}"); at != std::string::npos) note.replace(at, 3, count);
    if (UI_SupportMessageInputController::CharacterCount(message) >= UI_SupportMessageInputController::MinimumCharacters)
        return label + " (" + note + ")";
    return label + " (<color=" + kShortColor + ">" + note + "</color>)";
}

void UI_SupportMessageInput::OnEnable() {
    UI_TextInput::OnEnable();
    // The subscription lives in _onChanged and ends in OnDisable, so the callback's captured this
    // isn't used while the field is disabled.
    if (auto* controller = InputController())
        _onChanged = controller->OnValueChanged.SubscribeScoped([this] { RefreshLabel(); });
    RefreshLabel();
}

void UI_SupportMessageInput::OnDisable() {
    _onChanged.Reset();
    UI_TextInput::OnDisable();
}

void UI_SupportMessageInput::RefreshLabel() {
    auto* label = _inputNameText.Get();
    auto* controller = InputController();
    if (!label || !controller) return;
    label->SetText(LabelText(controller->HasValue(), controller->Value()));
}

void UI_SupportMessageInput::RefreshView() {
    // The base runs first and the label is written last, so the note survives whatever the base
    // does to the label. The other overrides keep the same order.
    UI_TextInput::RefreshView();
    RefreshLabel();
}

engine::Tween UI_SupportMessageInput::SetHasValue(bool hasValue) {
    engine::Tween tween = UI_TextInput::SetHasValue(hasValue);
    RefreshLabel();
    return tween;
}

engine::Vector2 UI_SupportMessageInput::GetTextPosition() const {
    auto* label = _textLayout.Get();
    const float x = label ? label->Object().Rect().anchoredPosition.x : 0;
    auto* parent = _textLayoutParent.Get();
    const float height = parent ? engine::RectUtility::LocalRect(*parent).height : 0;
    // With a parent height of 80 and an offset of 10, the text sits at 40 when there is a value
    // and at 30 when the field is empty.
    return {x, _hasValue ? height / 2 : height / 2 - _textOffset};
}

void UI_SupportMessageInput::UpdateError(const std::string& error) {
    UI_TextInput::UpdateError(error);
    RefreshLabel();
}

void UI_SupportMessageInput::ClearError() {
    UI_TextInput::ClearError();
    RefreshLabel();
}

void UI_SupportMessageInput::DescribeOnScreen(engine::ScreenLine& line) const {
    UI_TextInput::DescribeOnScreen(line);
    if (auto* label = _inputNameText.Get()) line.details.push_back("label \"" + label->text + "\"");
}

bool UI_SupportEmailInput::Validate() {
    if (UI_EmailInput::IsValidEmail(_value)) return true;
    ShowError(LocalizationSystem::Localize("invalid_email"));
    return false;
}

}  // namespace trelvik
