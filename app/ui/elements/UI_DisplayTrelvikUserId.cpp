/*
 * Puts the user id into the translated template. Until localization is ready it returns early and
 * leaves the text alone; without an identification instance {0} becomes an empty string.
 */
#include "app/ui/elements/UI_DisplayTrelvikUserId.h"

#include "app/backend/UserIdentificationSystem.h"

namespace trelvik {

void UI_DisplayTrelvikUserId::ApplyLocalization() {
    if (!LocalizationActivation::IsReady()) return;
    LocalizationApplied();
    auto* ids = UserIdentificationSystem::Instance();
    SetText(FormatOrTemplate(_localizationKey, LocalizationSystem::Localize(_localizationKey, _textCase),
                             {ids ? ids->TrelvikUserIdText() : std::string()}));
}

}  // namespace trelvik
