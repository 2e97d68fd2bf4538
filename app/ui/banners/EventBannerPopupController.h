#pragma once

#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/widgets/UI_TimeDisplay.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace trelvik {

// The banner popup: when it opens it shows the current banner's details
// (title, subtitle, text, picture, the countdown when the banner has one and
// the button's label) and logs the click; without a current banner, or
// without texts for it, it goes back at once.
class EventBannerPopupController : public UIBehaviour {
public:
    // ---- designer data
    engine::Ref<engine::Text> _titleLabel;
    engine::Ref<engine::Text> _subtitleLabel;
    engine::Ref<engine::Text> _bodyLabel;
    engine::Ref<engine::Text> _buttonLabel;
    engine::Ref<engine::RawImage> _image;
    engine::Ref<UI_TimeDisplay> _timer;
    engine::Ref<engine::Image> _titleBackground;
    engine::Ref<engine::Image> _subTitleBackground;
    engine::Ref<engine::Image> _timerBackground;

    void Activate(bool onBack, UIStateBase* newState, UIStateBase* oldState) override;
    using UIBehaviour::Activate;
};

}  // namespace trelvik
