/*
 * Holds the typed or chosen full name, age and title for a form and keeps them in local storage.
 * SetDefaultValue offers the stored value to an input, AssignValue writes an accepted one back,
 * and Validate decides whether the input passes. Two remote config flags decide whether age and
 * title are demanded at all, so their validity depends on configuration as well as on input.
 */
#include "app/cashout/inputs/UI_ProfileInputs.h"

#include <algorithm>

#include "app/core/localization/LocalizationSystem.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"

namespace trelvik {

namespace {

bool AgeAndTitleEnabled() {
    // With no config system both flags read false, so the title is off and the age is not
    // required.
    auto* config = TR_RemoteConfigSystem::Instance();
    return config && config->cashout_age_gender_enable.value;
}

bool AgeOptional() {
    auto* config = TR_RemoteConfigSystem::Instance();
    return config && config->cashout_data_age_optional.value;
}

// Stores the text when it is not empty and differs from what is stored.
void StoreChanged(StoredString& item, const std::string& value) {
    if (!value.empty() && value != item.Value()) item.SetValue(value);
}

}  // namespace

// ---- full name

bool UI_FullNameInput::IsValid() const {
    // Pieces are spaces plus one: Ann Lee has one space, giving 2, which meets the default of 2;
    // Ann alone gives 1 and fails.
    const auto pieces = std::count(_value.begin(), _value.end(), ' ') + 1;
    return pieces >= _requiredWordsCount;
}

void UI_FullNameInput::AssignValue(std::string value) {
    _value = std::move(value);
    if (!_storesValue || _value.empty() || !IsValid()) return;
    if (auto* storage = StorageSystem::Instance()) StoreChanged(storage->storedFullName, _value);
}

bool UI_FullNameInput::Validate() {
    if (_value.empty()) {
        ShowError(LocalizationSystem::Localize("empty_field_info"));
        return false;
    }
    if (IsValid()) return true;
    ShowError("");
    return false;
}

void UI_FullNameInput::SetDefaultValue() {
    if (auto* storage = StorageSystem::Instance()) SetValue(storage->storedFullName.Value());
}

// ---- age

bool UI_AgeInput::IsRequired() { return AgeAndTitleEnabled() && !AgeOptional(); }

void UI_AgeInput::AssignValue(std::string value) {
    _value = std::move(value);
    if (_value.empty()) return;
    if (auto* storage = StorageSystem::Instance()) StoreChanged(storage->storedAge, _value);
}

// An age that is not required counts as present even when empty.
bool UI_AgeInput::HasValue() const { return !_value.empty() || !IsRequired(); }

bool UI_AgeInput::Validate() {
    if (!IsRequired() || !_value.empty()) return true;
    ShowError("");
    return false;
}

void UI_AgeInput::SetDefaultValue() {
    if (auto* storage = StorageSystem::Instance()) SetValue(storage->storedAge.Value());
}

// ---- title

bool UI_TitleInput::IsEnabled() { return AgeAndTitleEnabled(); }

bool UI_TitleInput::IsValid() const { return !IsEnabled() || !_value.empty(); }

bool UI_TitleInput::HasValue() const { return !_value.empty() || !IsEnabled(); }

void UI_TitleInput::AssignValue(std::string value) {
    _value = std::move(value);
    const auto& selected = SelectedElement();
    if (!selected || !IsValid()) return;
    // The id indexes _titleKeys, so its range is checked first. The key is stored rather than the
    // shown text, which varies with the language.
    if (selected->id < 0 || selected->id >= static_cast<int>(_titleKeys.size())) return;
    if (auto* storage = StorageSystem::Instance()) storage->storedGender.SetValue(_titleKeys[selected->id]);
}

bool UI_TitleInput::Validate() {
    if (IsValid()) return true;
    ShowError("");
    return false;
}

void UI_TitleInput::SetDefaultValue() {
    auto* storage = StorageSystem::Instance();
    if (!storage || storage->storedGender.Value().empty()) return;
    // The elements are listed by localised text, so the stored key is translated before it is set.
    SetValue(LocalizationSystem::Localize(storage->storedGender.Value()));
}

std::vector<DropdownElement> UI_TitleInput::GetElements() const {
    std::vector<DropdownElement> elements;
    for (std::size_t i = 0; i < _titleKeys.size(); ++i) {
        DropdownElement element;
        // The id is the key's position, which AssignValue relies on: the second title has id 1 and
        // is stored as mrs.
        element.id = static_cast<int>(i);
        element.text = LocalizationSystem::Localize(_titleKeys[i]);
        elements.push_back(std::move(element));
    }
    return elements;
}

}  // namespace trelvik
