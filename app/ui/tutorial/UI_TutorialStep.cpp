/*
 * Fills the slide's title, subtitle and picture from one data record, looking the texts up at the
 * time of the call. Unset references are skipped.
 */
#include "app/ui/tutorial/UI_TutorialStep.h"

#include "app/core/localization/LocalizationSystem.h"

namespace trelvik {

void UI_TutorialStep::SetData(const TutorialStepData& data) {
    if (auto* title = _title.Get()) title->SetText(LocalizationSystem::Localize(data.title));
    if (auto* subtitle = _subtitle.Get()) subtitle->SetText(LocalizationSystem::Localize(data.subtitle));
    if (auto* art = _artImage.Get()) art->sprite = data.art;
}

}  // namespace trelvik
