#pragma once

#include "app/ui/elements/ButtonElement.h"

namespace trelvik {

// Lets the user review the terms: goes back one state, then opens the
// consent platform's second layer.
class UI_TermsReviewButton : public ButtonElement {
protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
