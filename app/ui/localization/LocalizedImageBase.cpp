#include "app/ui/localization/LocalizedImageBase.h"

namespace trelvik {

void LocalizedImageBase::SetTexture(std::shared_ptr<const engine::Texture> texture) {
    if (auto* image = Component()) image->SetTexture(std::move(texture));
}

}  // namespace trelvik
