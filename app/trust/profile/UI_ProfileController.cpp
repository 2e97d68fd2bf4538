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

std::string UI_ProfileUserInfoText::UserInfo() {
    auto* storage = StorageSystem::Instance();
    if (!storage) return {};
    for (const auto& [optionId, email] : storage->storedProvidersEmails.Value().dict)
        if (!email.empty()) return email;
    return {};
}

void UI_ProfileUserInfoText::UpdateView() {
    SetText(UserInfo());
}

std::string UI_ProfileUserNameText::UserName() {
    auto* storage = StorageSystem::Instance();
    if (!storage) return {};
    const std::string& fullName = storage->storedFullName.Value();
    const std::string& gender = storage->storedGender.Value();
    if (fullName.empty()) return {};
    if (gender.empty()) return fullName;
    return LocalizationSystem::Localize(gender) + " " + fullName;
}

void UI_ProfileUserNameText::UpdateView() {
    SetText(UserName());
}

}  // namespace trelvik
