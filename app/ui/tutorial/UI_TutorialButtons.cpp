/*
 * Both buttons look up the tutorial among their parents at click time; when there is none, the
 * click does nothing.
 */
#include "app/ui/tutorial/UI_TutorialButtons.h"

#include "app/ui/tutorial/UI_Tutorial.h"

namespace trelvik {

void UI_TutorialNextStepButton::OnButtonClick() {
    if (auto* tutorial = Object().GetComponentInParent<UI_Tutorial>()) tutorial->NextStep();
}

void UI_TutorialSkipButton::OnButtonClick() {
    if (auto* tutorial = Object().GetComponentInParent<UI_Tutorial>()) tutorial->Skip();
}

}  // namespace trelvik
