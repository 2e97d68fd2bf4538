#pragma once

#include <string>

#include "app/ui/elements/ButtonElement.h"

namespace trelvik {

// A button that opens the offer wall of one provider.
class UI_OfferwallShowContentButton : public ButtonElement {
public:
    // ---- designer data
    std::string _providerId;

    // The opening plays the selection sound itself.
    std::string GetButtonSoundId() const override { return "selection_sound"; }

protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
