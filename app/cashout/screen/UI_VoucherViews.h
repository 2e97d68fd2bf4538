#pragma once

#include <optional>
#include <string>

#include "app/cashout/CashoutStates.h"
#include "app/cashout/screen/UI_OptionsGridView.h"
#include "app/records/backend/VoucherVendorData.h"
#include "app/ui/elements/ButtonElement.h"
#include "app/ui/elements/TextElementBehaviour.h"
#include "app/ui/elements/UI_DownloadedTexture.h"
#include "app/ui/widgets/UI_Shake.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace trelvik {

// The alpha of a tile the coins cannot pay, and of one they can.
constexpr float kUnaffordableAlpha = 0.4f;
constexpr float kAffordableAlpha = 1.0f;

// The fields a voucher tile shows.
struct VoucherTileFields {
    engine::Ref<UI_DownloadedTexture> _logoImage;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Text> _cashLabelText;
    engine::Ref<engine::SceneObject> _cashLabelGiftIcon;
};

// A vendor tile of the voucher section: its logo and name, its lowest coin
// price and its best discount; dimmed while the coins do not reach the
// lowest price, when a tap shakes it and the coin holders.
class UI_DiscountOption : public ButtonElement_GetterT2<UI_Shake>, public VoucherTileFields {
public:
    // ---- designer data
    UIStateProviderOptions* _providerOptionsState = nullptr;
    engine::Ref<engine::Text> _providerNameText;

    VoucherVendorData Data;

    void SetData(VoucherVendorData vendor);
    void UpdateView();
    bool IsAffordable() const;

protected:
    void OnButtonClick() override;
};

// The voucher section of the cashout screen: one tile per vendor of the
// status answer, in the answer's order; hidden without vendors.
class UI_DiscountOptionsView : public UI_OptionsGridView<UI_DiscountOption> {
public:
    // ---- designer data
    engine::Ref<engine::SceneObject> _section;

    engine::SceneObject* Section() const { return _section.Get(); }
    void UpdateView();
    void ShowElements();
};

// A voucher tile of a vendor's options popup: its price, short
// description and discount; dimmed while the coins do not reach its price.
class UI_ProviderOption : public ButtonElement_GetterT2<UI_Shake>, public VoucherTileFields {
public:
    // ---- designer data
    UIStateProviderOption* _providerOption = nullptr;
    engine::Ref<engine::Text> _shortDescriptionText;

    std::optional<VoucherVendorData> ProviderData;
    std::optional<VoucherPayoutOptionData> OptionData;

    void SetData(VoucherVendorData vendor, VoucherPayoutOptionData option);
    void UpdateView();
    bool IsAffordable() const;

protected:
    void OnButtonClick() override;
};

// The vendor's options popup's grid: its vouchers by kind of discount and value.
class UI_ProviderOptionsView : public UI_OptionsGridView<UI_ProviderOption> {
public:
    void Activate() override;
};

// Starts a vendor's popup at the top, unless it is the vendor seen last.
class UI_ProviderOptionsResetScroll : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<engine::ScrollRect> _scroll;

    void Activate() override;

private:
    std::optional<VoucherVendorData> _lastVoucherVendor;
};

// The vendor's name on its options popup.
class UI_ProviderNameText : public TextElementBehaviour {
public:
    void UpdateView() override;
};

}  // namespace trelvik
