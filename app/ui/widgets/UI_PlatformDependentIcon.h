#pragma once

#include <string>

#include "app/core/lifecycle/ComplexComponent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace trelvik {

// Shows the icon of this platform (the Android one) in an image.
class UI_PlatformDependentIcon : public ComplexComponent {
public:
    // ---- designer data
    engine::Ref<engine::Image> _image;
    std::string _androidIcon;
    std::string _iOSIcon;

    const std::string& GetPlatformIcon() const { return _androidIcon; }

protected:
    void Start() override;
};

}  // namespace trelvik
