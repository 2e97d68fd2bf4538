/*
 * Ties the image to one loader entry at a time. A new link first drops the old entry's
 * subscription, then shows what the new entry already holds, and then waits for its download to
 * complete.
 */
#include "app/ui/elements/UI_DownloadedTexture.h"

#include "engine/scene/Ref.h"

namespace trelvik {

void UI_DownloadedTexture::SetTexture(const std::string& textureLink) {
    DropSubscription();
    if (textureLink.empty()) {
        _textureData.reset();
        ClearTexture();
        return;
    }
    auto* loader = TexturesLoader::Instance();
    if (!loader) return;
    _textureData = loader->GetTexture(textureLink, kFolder);
    // The image shows this link's picture or none: never the last link's.
    if (_textureData->Texture())
        SetTexture(_textureData->Texture());
    else
        ClearTexture();
    // The callback keeps neither the element nor the entry alive; a shared pointer here would let
    // the entry hold itself through its own subscriber. It writes only if the element still holds
    // this same entry.
    auto self = engine::RefTo(this);
    std::weak_ptr<TexturesLoader::TextureData> data = _textureData;
    _subscription = _textureData->SubscribeOnDownloadCompleted([self, data] {
        auto* element = self.Get();
        auto entry = data.lock();
        if (element && entry && element->_textureData == entry) element->SetTexture(entry->Texture());
    });
    _subscribed = true;
}

void UI_DownloadedTexture::SetTexture(std::shared_ptr<const engine::Texture> texture) {
    if (auto* image = Component()) image->SetTexture(std::move(texture));
}

void UI_DownloadedTexture::ClearTexture() {
    if (auto* image = Component()) image->SetTexture(nullptr);
}

void UI_DownloadedTexture::DropSubscription() {
    // The token belongs to the current entry, so this must run before _textureData is reset or
    // replaced.
    if (_subscribed && _textureData) _textureData->UnsubscribeOnDownloadCompleted(_subscription);
    _subscribed = false;
}

void UI_DownloadedTexture::OnDestroy() {
    DropSubscription();
    _textureData.reset();
    RawImageElement::OnDestroy();
}

}  // namespace trelvik
