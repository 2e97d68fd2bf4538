/*
 * Backs the profile screen's buttons and the texts made from stored values. On activation a text
 * subscribes to the change events its subclass names, and each change builds the whole text anew;
 * deactivation drops the subscriptions. Without the storage system the texts are empty.
 */
#include "app/trust/profile/UI_ProfileController.h"

#include <string>

#include "app/cashout/CashoutProcessSystem.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/ui/UICommander.h"
#include "app/ui/states/UIStateBase.h"

namespace trelvik {

void UI_ProfileDataButton::OnButtonClick() {
    UIStateBase* state = CashoutProcessSystem::VoucherMode() ? _profileDataPopupState : _profileDataState;
    if (state) state->Activate(false);
}

void UI_ProfileMaximizeEarningsButton::OnButtonClick() {
    if (auto* commander = UICommander::Instance()) commander->ShowMaximizeEarningsScreen();
}

void UI_ProfileStoredText::Activate() {
    // Cleared first, so activating twice in a row does not leave double subscriptions.
    _watching.clear();
    if (auto* storage = StorageSystem::Instance())
        for (auto* changed : WatchedValues(*storage))
            _watching.push_back(changed->SubscribeScoped([this] { UpdateView(); }));
    // Runs after subscribing, so a change during the base activation also reaches UpdateView.
    TextElementBehaviour::Activate();
}

void UI_ProfileStoredText::Deactivate() {
    _watching.clear();
    TextElementBehaviour::Deactivate();
}

void UI_ProfileStoredText::UpdateView() {
    SetText(CurrentText());
}

std::string UI_ProfileUserInfoText::UserInfo() {
    auto* storage = StorageSystem::Instance();
    if (!storage) return {};
    // Blank entries are skipped: with "" under -1 and an address under 3, the latter is returned.
    for (const auto& [optionId, email] : storage->storedProvidersEmails.Value().dict)
        if (!email.empty()) return email;
    return {};
}

std::vector<engine::Event<>*> UI_ProfileUserInfoText::WatchedValues(StorageSystem& storage) const {
    return {&storage.storedProvidersEmails.OnValueChanged};
}

std::string UI_ProfileUserNameText::UserName() {
    auto* storage = StorageSystem::Instance();
    if (!storage) return {};
    const std::string& fullName = storage->storedFullName.Value();
    const std::string& gender = storage->storedGender.Value();
    if (fullName.empty()) return {};
    if (gender.empty()) return fullName;
    // The stored value is a localization key, so it is translated on each rebuild.
    return LocalizationSystem::Localize(gender) + " " + fullName;
}

std::vector<engine::Event<>*> UI_ProfileUserNameText::WatchedValues(StorageSystem& storage) const {
    // Both values feed the text, so a change of either must rebuild it.
    return {&storage.storedFullName.OnValueChanged, &storage.storedGender.OnValueChanged};
}

}  // namespace trelvik
