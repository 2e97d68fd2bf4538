#pragma once

#include <string>

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/ui/localization/LocalizationActivation.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace trelvik {

// The translation of a key in a label outside any screen's views: it follows
// its own object's enabling and disabling as a localized view follows its
// screen.
class SimpleLocalizedText : public ComplexComponent {
public:
    // ---- designer data
    engine::Ref<engine::Text> _text;
    TextCase _textCase = TextCase::AsIs;
    std::string _localizationKey;

    const std::string& LocalizationKey() const { return _localizationKey; }
    // A different key applies at once; the same key does nothing.
    void SetLocalizationKey(std::string key);
    void ApplyLocalization();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LocalizationActivation _localization;
};

}  // namespace trelvik
