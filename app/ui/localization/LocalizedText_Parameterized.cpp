#include "app/ui/localization/LocalizedText_Parameterized.h"

namespace trelvik {

void LocalizedText_Parameterized::Awake() {
    TextElement::Awake();
    SetUpResolver(Object().Name(), [this] { ApplyLocalization(); });
}

void LocalizedText_Parameterized::OnDestroy() {
    DisposeResolver();
    TextElement::OnDestroy();
}

void LocalizedText_Parameterized::SetLocalizationKey(std::string key) {
    if (ChangeKey(std::move(key)) && !ResolverInUse()) ApplyLocalization();
}

void LocalizedText_Parameterized::ApplyLocalization() {
    if (!LocalizationActivation::IsReady()) return;
    LocalizationApplied();
    _originalString = LocalizationSystem::Localize(ActiveLocalizationKey(), _textCase);
    UpdateText();
}

void LocalizedText_Parameterized::UpdateText() {
    SetText(FormatOrTemplate(ActiveLocalizationKey(), _originalString, GetParameters()));
}

}  // namespace trelvik
