#pragma once

#include "app/ui/tutorial/TutorialStepData.h"
#include "app/ui/tutorial/UI_TutorialStepGeneric.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace trelvik {

// A slide panel that shows one slide: its title, subtitle and picture.
class UI_TutorialStep : public UI_TutorialStepGeneric {
public:
    // ---- designer data
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _subtitle;
    engine::Ref<engine::Image> _artImage;

    // The slide's texts in the current language and its picture.
    void SetData(const TutorialStepData& data);
};

}  // namespace trelvik
