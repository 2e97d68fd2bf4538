/*
 * Sets the image's override sprite after the base start has run.
 */
#include "app/ui/widgets/UI_PlatformDependentIcon.h"

namespace trelvik {

void UI_PlatformDependentIcon::Start() {
    ComplexComponent::Start();
    if (auto* image = _image.Get()) image->overrideSprite = GetPlatformIcon();
}

}  // namespace trelvik
