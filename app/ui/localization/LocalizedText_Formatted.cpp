#include "app/ui/localization/LocalizedText_Formatted.h"

namespace trelvik {

void LocalizedText_Formatted::ApplyLocalization() {
    // Like every localized text it waits for the string table, so it never
    // shows the raw key.
    if (!LocalizationActivation::IsReady()) return;
    LocalizationApplied();
    SetText(FormatOrTemplate(_localizationKey, _format, {LocalizationSystem::Localize(_localizationKey, _textCase)}));
}

}  // namespace trelvik
