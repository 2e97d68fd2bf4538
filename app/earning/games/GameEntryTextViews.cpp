/*
 * Writes an entry's title and description into the Text component on the same object each time the
 * entry updates, leaving the old text when entry, component or data is absent.
 */
#include "app/earning/games/GameEntryTextViews.h"

#include "app/core/localization/LocalizationSystem.h"
#include "app/earning/games/GameEntryTexts.h"

namespace trelvik {

void UIText_GameEntryTitle::OnEntryUpdated() {
    auto* entry = Entry();
    auto* text = Object().GetComponent<engine::Text>();
    if (!entry || !text || !entry->BaseData()) return;
    // The update notice takes precedence over the game's own title.
    text->text = entry->IsUpdate() ? LocalizationSystem::Localize(_updateInfoKey) : GameEntryTexts::Title(*entry->BaseData());
}

void UIText_GameEntryDescription::OnEntryUpdated() {
    auto* entry = Entry();
    auto* text = Object().GetComponent<engine::Text>();
    if (!entry || !text || !entry->BaseData()) return;
    text->text = GameEntryTexts::Description(*entry->BaseData());
}

}  // namespace trelvik
