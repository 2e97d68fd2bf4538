#pragma once

#include <memory>

#include "app/ui/elements/RawImageElement.h"
#include "app/ui/localization/LocalizedView.h"
#include "engine/ui/Texture.h"

namespace trelvik {

// A raw image on the element's own object that shows a texture chosen by the
// language (see LocalizedView).
class LocalizedImageBase : public LocalizedView<RawImageElement> {
public:
    void SetTexture(std::shared_ptr<const engine::Texture> texture);
};

}  // namespace trelvik
