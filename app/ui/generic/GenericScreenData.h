#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/RectTransform.h"

namespace trelvik {

// A designer-made description of a generic full screen. The iOS keys are
// not read by the Android build.
struct GenericScreenData {
    // The screen's name for the support form.
    std::string id;
    std::string iconSprite;
    engine::Vector2 iconSize{};
    bool hasTitle = false;
    std::string titleKey;
    std::string titleKeyIOS;
    bool hasInfoText = false;
    std::string infoKey;
    std::string infoKeyIOS;
    bool hasMainButton = false;
    std::string mainButtonTextKey;
    bool hasSupportButton = false;
    bool hasCancelButton = false;
};

// The shared data asset holding one description.
struct GenericScreenDataState {
    GenericScreenData data;
};

// What a caller opens the generic screen with. An override that is set (even
// to an empty text) replaces the description's text; an absent one does not.
struct GenericScreenOpenData {
    GenericScreenData genericScreenData;
    std::function<void()> clickMainButtonAction;
    std::function<void()> clickSecondaryButtonAction;
    std::optional<std::string> overrideTitleText;
    std::optional<std::string> overrideInfoText;
    std::optional<std::string> overrideMainButtonText;
    // The secondary button shows only with a non-empty text.
    std::optional<std::string> overrideSecondaryButtonText;
    // Called once, on the frame after the screen that shows this record
    // closes, however it closed (its own button, going back, another screen
    // replacing it), so a message waiting on the screen always ends.
    std::function<void()> onClose;
};

}  // namespace trelvik
