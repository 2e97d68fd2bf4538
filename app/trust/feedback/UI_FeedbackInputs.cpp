/*
 * Clears the form's game choice, fills its dropdown and makes the continue button go back.
 */
#include "app/trust/feedback/UI_FeedbackInputs.h"

#include "app/core/storage/StorageSystem.h"
#include "app/earning/games/LocalGamesSystem.h"
#include "app/ui/TR_UISystem.h"

namespace trelvik {

void UI_FeedbackProviderInput::SetDefaultValue() {
    // The selected element and the value are held separately, so both are cleared.
    SetSelectedElement(std::nullopt);
    SetValue(std::string());
}

std::vector<DropdownElement> UI_FeedbackProviderInput::GetElements() const {
    std::vector<DropdownElement> elements;
    auto* storage = StorageSystem::Instance();
    if (!storage) return elements;
    for (const auto& bundleId : storage->storedInstalledGames.Value().list) {
        const auto game = LocalGamesSystem::FindGame(bundleId);
        if (!game) continue;
        DropdownElement element;
        // Ids count the elements added, not positions in the stored list: of three stored games
        // with the second missing from the catalogue, the ids are 0 and 1.
        element.id = static_cast<int>(elements.size());
        element.text = game->app_name;
        elements.push_back(std::move(element));
    }
    return elements;
}

void UI_FeedbackContinueButton::OnSubmit() {
    if (auto* ui = TR_UISystem::Instance()) ui->OnBack();
}

}  // namespace trelvik
