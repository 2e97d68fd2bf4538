#pragma once

#include "app/ui/elements/ButtonElement.h"

namespace trelvik {

struct GenericPopupDataState;

// The top bar's coins button: logs "top_bar_clicked" with the area
// "coin_balance", then shows its designer-made popup about the coins.
class UI_TopBarCoinsButton : public ButtonElement {
public:
    static constexpr const char* kArea = "coin_balance";

    // ---- designer data
    const GenericPopupDataState* _dataState = nullptr;

protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
