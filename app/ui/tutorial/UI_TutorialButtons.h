#pragma once

#include "app/ui/elements/ButtonElement.h"

namespace trelvik {

class UI_Tutorial;

// The tutorial's buttons: each acts on the UI_Tutorial among its parents.
class UI_TutorialNextStepButton : public ButtonElement {
protected:
    void OnButtonClick() override;
};

class UI_TutorialSkipButton : public ButtonElement {
protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
