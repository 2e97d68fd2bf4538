#include "app/ui/localization/LocalizedImage.h"

#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "engine/scene/Ref.h"

namespace trelvik {

void LocalizedImage::SetLocalizationKey(std::string key) {
    if (key == _localizationKey) return;
    _localizationKey = std::move(key);
    ApplyLocalization();
}

std::string LocalizedImage::ImageAddress() const {
    auto* remoteConfig = TR_RemoteConfigSystem::Instance();
    std::string address = remoteConfig ? remoteConfig->image_cloud_url.value : std::string();
    return address + LocalizationSystem::Localize(_localizationKey, TextCase::AsIs);
}

void LocalizedImage::ApplyLocalization() {
    if (_localizationKey == LocalizationSystem::NOT_SET) return;
    if (!LocalizationActivation::IsReady()) return;
    LocalizationApplied();
    StopListening();
    auto* loader = TexturesLoader::Instance();
    if (!loader) return;
    auto entry = loader->GetTexture(ImageAddress(), _assetFolder);
    if (!entry) return;
    if (entry->Texture()) {
        SetTexture(entry->Texture());
        return;
    }
    _textureData = entry;
    auto self = engine::RefTo(this);
    std::weak_ptr<TexturesLoader::TextureData> waitedFor = entry;
    _downloadCompleted = entry->SubscribeOnDownloadCompleted([self, waitedFor] {
        auto* image = self.Get();
        auto data = waitedFor.lock();
        // A later language or key may have moved the image on to another entry.
        if (image && data && image->_textureData == data) image->OnDownloadCompleted();
    });
}

void LocalizedImage::OnDownloadCompleted() {
    auto entry = _textureData;
    StopListening();
    if (!entry->Texture()) {
        TrelvikLogger::Log(
            [name = Object().Name()] {
                return "[LocalizedRawImage] Texture download completed but texture is null for " + name;
            },
            LogSeverity::Warning);
        return;
    }
    SetTexture(entry->Texture());
}

void LocalizedImage::StopListening() {
    if (_textureData) _textureData->UnsubscribeOnDownloadCompleted(_downloadCompleted);
    _textureData.reset();
}

void LocalizedImage::OnDestroy() {
    StopListening();
    LocalizedImageBase::OnDestroy();
}

}  // namespace trelvik
