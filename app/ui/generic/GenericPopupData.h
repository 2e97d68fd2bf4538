#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/RectTransform.h"

namespace trelvik {

// The icon of a generic popup.
struct GenericPopupIconData {
    std::string sprite;
    // In layout units.
    engine::Vector2 iconSize{};
};

// A designer-made description of a generic popup.
struct GenericPopupData {
    std::string titleKey;
    bool hasInfoText = false;
    std::string infoKey;
    std::string buttonKey;
    bool displayCancelButton = false;
    std::optional<GenericPopupIconData> genericPopupIcon;
};

// The shared data asset holding one description.
struct GenericPopupDataState {
    GenericPopupData data;
};

// What a caller opens the generic popup with.
struct GenericPopupOpenData {
    GenericPopupData genericScreenData;
    std::function<void()> onClickMainButton;
    // Called on the frame after the popup closed, however it closed.
    std::function<void()> onClose;
    // Shown instead of the description's text when not empty.
    std::string overrideInfoText;
    std::optional<float> overrideFontSize;
};

}  // namespace trelvik
