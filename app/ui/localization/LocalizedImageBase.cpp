/*
 * Puts a picture name on the element's image, and does nothing when there is no image.
 */
#include "app/ui/localization/LocalizedImageBase.h"

namespace trelvik {

void LocalizedImageBase::SetImage(std::string name) {
    if (auto* image = Component()) image->sprite = std::move(name);
}

}  // namespace trelvik
