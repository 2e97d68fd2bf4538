#include "app/ui/localization/LocalizedText.h"

namespace trelvik {

void LocalizedText::Awake() {
    TextElement::Awake();
    SetUpResolver(Object().Name(), [this] { ApplyLocalization(); });
}

void LocalizedText::OnDestroy() {
    DisposeResolver();
    TextElement::OnDestroy();
}

void LocalizedText::SetLocalizationKey(std::string key) {
    // With a resolver its new choice applies.
    if (ChangeKey(std::move(key)) && !ResolverInUse()) ApplyLocalization();
}

void LocalizedText::ApplyLocalization() {
    if (!LocalizationActivation::IsReady()) return;
    LocalizationApplied();
    SetText(LocalizationSystem::Localize(ActiveLocalizationKey(), _textCase));
}

}  // namespace trelvik
