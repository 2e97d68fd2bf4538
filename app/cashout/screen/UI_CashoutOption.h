#pragma once

#include <string>

#include "app/records/backend/PayoutOptionData.h"
#include "app/ui/elements/ButtonElement.h"
#include "app/ui/elements/UI_DownloadedTexture.h"
#include "app/ui/generic/UIGenericPopupState.h"
#include "app/ui/widgets/UI_Shake.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace trelvik {

// A cash tile of the cashout screen: one payout option against the cash
// value. An available tile shows the coins and the cash the user holds and
// opens the option; a locked one shows from what amount it opens, and a tap
// on it shakes it and the cash holders.
class UI_CashoutOption : public ButtonElement_GetterT2<UI_Shake> {
public:
    // ---- designer data
    UIGenericPopupState* _genericPopupState = nullptr;
    engine::Ref<UI_DownloadedTexture> _logoImage;
    // The brand's name beside its logo.
    engine::Ref<engine::Text> _brandNameText;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<engine::Text> _cashPriceText;
    engine::Ref<engine::SceneObject> _lockedImage;
    engine::Ref<engine::SceneObject> _infoButton;
    engine::Ref<engine::SceneObject> _label;
    std::string _withdrawFromKey = "withdraw_from";

    PayoutOptionData Data;

    void SetData(PayoutOptionData option);
    void UpdateView();
    bool IsAvailable() const;
    // The info button: the option's disclaimer in the generic popup.
    void ShowInfo();

protected:
    void OnButtonClick() override;
};

// The info button of a cash tile.
class UIButton_CashoutOptionInfo : public ButtonElement {
public:
    // ---- designer data
    engine::Ref<UI_CashoutOption> _option;

protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
