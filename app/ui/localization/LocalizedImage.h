#pragma once

#include <string>

#include "app/core/localization/LocalizationSystem.h"
#include "app/ui/localization/LocalizedImageBase.h"

namespace trelvik {

// A picture whose address depends on the language: the remote
// configuration's "image_cloud_url" followed by the translation of the key
// (the string table holds each language's path). The key "NOT SET" (a
// picker's empty choice) leaves the image as designed.
class LocalizedImage : public LocalizedImageBase {
public:
    // ---- designer data
    TextCase _textCase = TextCase::AsIs;
    std::string _localizationKey;

    const std::string& LocalizationKey() const { return _localizationKey; }
    // A different key applies at once; the same key does nothing.
    void SetLocalizationKey(std::string key);
    void ApplyLocalization() override;

    // The address of the picture for the key in the current language.
    std::string ImageAddress() const;
};

}  // namespace trelvik
