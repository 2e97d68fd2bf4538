#pragma once

#include <memory>
#include <string>

#include "app/core/assets/TexturesLoader.h"
#include "app/ui/elements/RawImageElement.h"
#include "engine/events/Event.h"

namespace trelvik {

// A raw image that shows the picture at a link, downloaded (or taken from the
// cache) by the textures loader into the folder "images". A new link replaces
// the old one: a download of the old link still on its way no longer
// reaches the image.
class UI_DownloadedTexture : public RawImageElement {
public:
    static constexpr const char* kFolder = "images";

    // An empty link clears the image; any other shows its texture at once when
    // it is loaded, and whenever its download completes.
    void SetTexture(const std::string& textureLink);
    // Puts the texture into the raw image.
    virtual void SetTexture(std::shared_ptr<const engine::Texture> texture);
    void ClearTexture();

protected:
    void OnDestroy() override;

private:
    void DropSubscription();

    bool _subscribed = false;
    std::shared_ptr<TexturesLoader::TextureData> _textureData;
    engine::SubscriptionToken _subscription;
};

}  // namespace trelvik
