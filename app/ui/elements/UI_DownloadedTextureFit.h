#pragma once

#include "app/ui/elements/UI_DownloadedTexture.h"
#include "engine/scene/Ref.h"
#include "engine/ui/AspectRatioFitter.h"

namespace trelvik {

// A downloaded texture whose aspect-ratio fitter follows the picture's
// width / height.
class UI_DownloadedTextureFit : public UI_DownloadedTexture {
public:
    // ---- designer data
    engine::Ref<engine::AspectRatioFitter> _aspectRatioFitter;

    using UI_DownloadedTexture::SetTexture;
    void SetTexture(std::shared_ptr<const engine::Texture> texture) override;
};

}  // namespace trelvik
