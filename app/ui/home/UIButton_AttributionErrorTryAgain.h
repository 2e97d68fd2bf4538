#pragma once

#include <functional>

#include "app/ui/elements/ButtonElement.h"

namespace trelvik {

// The retry of the attribution-error screen: goes back one state, then calls
// the retry its opener left in OnTryAgain, once (it is cleared first).
class UIButton_AttributionErrorTryAgain : public ButtonElement {
public:
    static inline std::function<void()> OnTryAgain;

protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
