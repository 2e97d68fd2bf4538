/*
 * Sets the fitter's ratio before the picture is shown: 400 by 200 gives 2. A null texture or a
 * zero height keeps the previous ratio, which also avoids dividing by zero.
 */
#include "app/ui/elements/UI_DownloadedTextureFit.h"

namespace trelvik {

void UI_DownloadedTextureFit::SetTexture(std::shared_ptr<const engine::Texture> texture) {
    auto* fitter = _aspectRatioFitter.Get();
    if (fitter && texture && texture->Height() > 0)
        fitter->SetAspectRatio(static_cast<float>(texture->Width()) / static_cast<float>(texture->Height()));
    UI_DownloadedTexture::SetTexture(std::move(texture));
}

}  // namespace trelvik
