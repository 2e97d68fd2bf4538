/*
 * Draws one payout option as a tile and decides what a tap on it does. SetData stores the option
 * and redraws, so the tile shows nothing of an option until that call. Drawing and tapping both
 * ask IsAvailable, which compares the controller's current cash value with the option's minimum.
 * The drawn state is therefore only as fresh as the last UpdateView, while a tap is judged at the
 * moment it happens.
 */
#include "app/cashout/screen/UI_CashoutOption.h"

#include "app/balance/BalanceExtensions.h"
#include "app/cashout/CashoutController.h"
#include "app/cashout/CashoutProcessSystem.h"
#include "app/cashout/screen/CashoutScreenFormat.h"
#include "app/cashout/screen/UI_CashHolders.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/utils/BalanceUtility.h"
#include "app/core/utils/StringExtensions.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/localization/LocalizedTextBase.h"

namespace trelvik {

namespace {

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (auto* node = object.Get()) node->SetActive(active);
}

}  // namespace

void UI_CashoutOption::SetData(PayoutOptionData option) {
    Data = std::move(option);
    Object().SetName("CashoutOption" + std::to_string(Data.id));
    UpdateView();
}

// A missing controller counts as a cash value of 0, so the tile can still be drawn and tapped
// before the controller exists.
bool UI_CashoutOption::IsAvailable() const {
    auto* controller = CashoutController::Instance();
    return CashoutScreenFormat::CashTileAvailable(controller ? controller->Cashout() : 0.0f, Data.min_value);
}

void UI_CashoutOption::UpdateView() {
    auto* controller = CashoutController::Instance();
    const bool available = IsAvailable();
    if (auto* logo = _logoImage.Get()) logo->SetTexture(Data.large_image_url);
    if (auto* name = _brandNameText.Get()) name->text = Data.brand_name;
    if (auto* price = _priceText.Get()) {
        if (available) {
            price->text = BalanceUtility::FormatBalance(controller ? controller->WalletBalance() : 0);
        } else {
            // The amount comes from CashTileThreshold and not straight from min_value, so the text
            // and the rule in IsAvailable have to stay in step there.
            const std::string threshold =
                BalanceExtensions::FormatBalance(CashoutScreenFormat::CashTileThreshold(Data.min_value));
            price->text = LocalizedTextBase::FormatOrTemplate(
                _withdrawFromKey, LocalizationSystem::Localize(_withdrawFromKey), {threshold});
        }
    }
    if (auto* cash = _cashPriceText.Get()) {
        // A locked tile shows only what it opens from.
        cash->text = available && controller ? BalanceExtensions::FormatBalance(controller->Cashout()) : std::string();
        cash->Object().SetActive(available);
    }
    SetActive(_label, available);
    SetActive(_lockedImage, !available);
    SetActive(_infoButton, CashoutScreenFormat::MentionsAmazon(Data.brand_name));
}

void UI_CashoutOption::OnButtonClick() {
    if (IsAvailable()) {
        if (auto* process = CashoutProcessSystem::Instance()) process->OpenCashoutOptionPopup(Data);
        return;
    }
    // Component2 is this tile's own shake.
    if (auto* shake = Component2()) shake->Shake();
    // ShakeCoins is inherited from the holder template, where each tag has its own static event.
    // Called through UI_CashHolder it raises the cash event, and the coins displays stay still.
    UI_CashHolder::ShakeCoins();
}

void UI_CashoutOption::ShowInfo() {
    if (!_genericPopupState) return;
    GenericPopupOpenData data;
    data.genericScreenData.buttonKey = "ok";
    data.genericScreenData.hasInfoText = true;
    data.overrideInfoText = StringExtensions::HtmlToRichText(Data.disclaimer);
    data.overrideFontSize = 40.0f;
    data.onClickMainButton = [] {
        if (auto* ui = TR_UISystem::Instance()) ui->OnBack();
    };
    _genericPopupState->Activate(std::move(data), false);
}

void UIButton_CashoutOptionInfo::OnButtonClick() {
    if (auto* option = _option.Get()) option->ShowInfo();
}

}  // namespace trelvik
