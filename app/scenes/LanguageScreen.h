#pragma once

#include "app/scenes/AppUIStates.h"
#include "app/ui/localization/LocalizationFlags.h"
#include "engine/scene/World.h"
#include "engine/ui/Node.h"

namespace trelvik {

// The designer data of the language screen: the picker's drop-down with its
// thirteen languages and their flags, the Save and Cancel buttons and a close
// button. The profile screen has the button that opens it.
struct LanguageScreen {
    static engine::Node* Build(engine::World& world, AppUIStates& states);
    // The flag picture of each language of the picker.
    static const LocalizationFlags& Flags();
};

}  // namespace trelvik
