#pragma once

#include <memory>
#include <string>

#include "app/core/assets/TexturesLoader.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/ui/localization/LocalizedImageBase.h"
#include "engine/events/Event.h"

namespace trelvik {

// A picture downloaded from an address that depends on the language: the
// remote configuration's "image_cloud_url" followed by the translation of the
// key (the string table holds each language's path). The key "NOT SET" (a
// picker's empty choice) leaves the image as designed.
class LocalizedImage : public LocalizedImageBase {
public:
    // ---- designer data
    TextCase _textCase = TextCase::AsIs;
    std::string _localizationKey;
    // The cache folder of the loader the pictures are kept in.
    std::string _assetFolder = "localized";

    const std::string& LocalizationKey() const { return _localizationKey; }
    // A different key applies at once; the same key does nothing.
    void SetLocalizationKey(std::string key);
    void ApplyLocalization() override;

    // The address of the picture for the key in the current language.
    std::string ImageAddress() const;

protected:
    void OnDestroy() override;

private:
    void StopListening();
    void OnDownloadCompleted();

    // The entry whose download the image waits for; none once it shows.
    std::shared_ptr<TexturesLoader::TextureData> _textureData;
    engine::SubscriptionToken _downloadCompleted;
};

}  // namespace trelvik
