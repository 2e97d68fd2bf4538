#pragma once

#include <string>

namespace trelvik {

// One slide of the first-run tutorial, as the designer sets it.
struct TutorialStepData {
    // Localisation keys, shown with their case unchanged.
    std::string title;
    std::string subtitle;
    // The picture's sprite.
    std::string art;
};

}  // namespace trelvik
