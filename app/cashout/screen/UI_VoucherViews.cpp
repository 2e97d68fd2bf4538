/*
 * Fills the voucher tiles of the cashout screen and of a vendor's options popup, and handles their
 * taps. Each tile gets its data through SetData, which stores it and redraws. A tap on an
 * affordable vendor tile activates the options state with that vendor; the popup's components read
 * the vendor back from the active state, and a tap on one of its vouchers activates the next
 * state. Affordability is worked out from the current balance at each call, so the dimming dates
 * from the last redraw while a tap checks afresh.
 */
#include "app/cashout/screen/UI_VoucherViews.h"

#include "app/backend/Server.h"
#include "app/cashout/CashoutController.h"
#include "app/cashout/screen/UI_CashHolders.h"
#include "app/core/analytics/FunnelEvents.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/ui/behaviours/UIBehaviour.h"

namespace trelvik {

namespace {

// Without a controller the balance counts as 0, so tiles with a positive fee are dimmed and refuse
// taps.
std::int32_t WalletBalance() {
    auto* controller = CashoutController::Instance();
    return controller ? controller->WalletBalance() : 0;
}

void SetAlpha(const engine::Ref<engine::CanvasGroup>& group, bool affordable) {
    if (auto* canvasGroup = group.Get()) canvasGroup->alpha = affordable ? kAffordableAlpha : kUnaffordableAlpha;
}

// The coin holders shake even when the tile has no shake component.
void ShakeRefused(UI_Shake* shake) {
    if (shake) shake->Shake();
    UI_CoinsHolder::ShakeCoins();
}

// The vendor the popup of the component's screen was opened with.
const VoucherVendorData* StateVendor(const IUIBehaviourComponent& component) {
    auto* behaviour = component.GetUIBehaviour();
    // Null when there is no behaviour or its active state is of another type. The result points
    // into the state's own data, so callers use it at once or copy it.
    auto* state = behaviour ? dynamic_cast<UIStateProviderOptions*>(behaviour->ActiveState()) : nullptr;
    return state ? &state->Data : nullptr;
}

}  // namespace

void UI_DiscountOption::SetData(VoucherVendorData vendor) {
    Data = std::move(vendor);
    UpdateView();
}

bool UI_DiscountOption::IsAffordable() const {
    // A vendor without a lowest fee is never affordable, whatever the balance. With a lowest fee
    // of 500, a balance of 500 is enough and 499 is not.
    const auto lowest = CashoutScreenFormat::LowestFee(Data.voucher_payout_options);
    return lowest && WalletBalance() >= *lowest;
}

void UI_DiscountOption::UpdateView() {
    if (auto* logo = _logoImage.Get()) logo->SetTexture(Data.vendor_logo_url);
    if (auto* name = _providerNameText.Get()) name->text = Data.BrandName();
    const auto lowest = CashoutScreenFormat::LowestFee(Data.voucher_payout_options);
    // A vendor without vouchers still gets its tile: the price is empty, the tile is dimmed and
    // the label falls back to the gift below.
    if (!lowest)
        SystemsLogger::Log([name = Data.vendor_name] { return "Vouchers: the vendor " + name + " has no voucher"; },
                           LogSeverity::Warning);
    if (auto* price = _priceText.Get()) price->text = lowest ? CashoutScreenFormat::CoinPrice(*lowest) : std::string();
    SetAlpha(_canvasGroup, IsAffordable());
    const auto best = CashoutScreenFormat::BestDiscount(Data.voucher_payout_options);
    VoucherPayoutOptionData gift;
    gift.discount_type = DiscountType::Gift;
    CashoutScreenFormat::ApplyDiscountLabel(best ? *best : gift, _cashLabelText.Get(), _cashLabelGiftIcon.Get());
}

void UI_DiscountOption::OnButtonClick() {
    // A refused tap returns here, before the cashout process starts and before any event is
    // logged.
    if (!IsAffordable()) {
        ShakeRefused(Component2());
        return;
    }
    if (auto* controller = CashoutController::Instance()) controller->StartCashoutProcess();
    auto* analytics = TR_AnalyticsSystem::Instance();
    if (analytics) analytics->LogCashoutProcessEvent("attempt", "", std::nullopt);
    FunnelEvents::TryLogFunnelEvent("provided_selected");
    if (analytics) {
        analytics->LogCashoutProcessEvent("provider_chosen", Data.BrandName(), std::nullopt,
                                          PayoutOptionType::VoucherPayoutOption);
        analytics->LogVoucherFunnelEvent("merchant_clicked", Data.BrandName());
    }
    if (_providerOptionsState) _providerOptionsState->Activate(Data, false);
}

void UI_DiscountOptionsView::UpdateView() {
    // The old tiles go back first, so the grid is also emptied when ShowElements leaves early for
    // lack of vendors.
    ReturnPreviousElements();
    ShowElements();
}

void UI_DiscountOptionsView::ShowElements() {
    auto* server = Server::Instance();
    const auto* status = server && server->ResponseCheckStatus() ? &*server->ResponseCheckStatus() : nullptr;
    // No server, no status answer, no vendor list and an empty list all count the same: the
    // section is hidden.
    const bool any = status && status->voucher_vendors && !status->voucher_vendors->empty();
    if (auto* section = _section.Get()) section->SetActive(any);
    if (!any) return;
    BuildGrid<VoucherVendorData>(*status->voucher_vendors,
                                 [](UI_DiscountOption& tile, const VoucherVendorData& vendor) { tile.SetData(vendor); });
}

void UI_ProviderOption::SetData(VoucherVendorData vendor, VoucherPayoutOptionData option) {
    // Names the scene object after the voucher, so id 42 gives "VoucherOption42".
    Object().SetName("VoucherOption" + std::to_string(option.id));
    ProviderData = std::move(vendor);
    OptionData = std::move(option);
    UpdateView();
}

bool UI_ProviderOption::IsAffordable() const { return OptionData && WalletBalance() >= OptionData->coins_fee; }

void UI_ProviderOption::UpdateView() {
    if (!ProviderData || !OptionData) return;
    if (auto* logo = _logoImage.Get()) logo->SetTexture(ProviderData->vendor_logo_url);
    if (auto* price = _priceText.Get()) price->text = CashoutScreenFormat::CoinPrice(OptionData->coins_fee);
    if (auto* description = _shortDescriptionText.Get()) description->text = OptionData->short_description;
    SetAlpha(_canvasGroup, IsAffordable());
    CashoutScreenFormat::ApplyDiscountLabel(*OptionData, _cashLabelText.Get(), _cashLabelGiftIcon.Get());
}

void UI_ProviderOption::OnButtonClick() {
    // A tile that has no data yet ignores the tap without shaking.
    if (!ProviderData || !OptionData) return;
    if (!IsAffordable()) {
        ShakeRefused(Component2());
        return;
    }
    if (auto* analytics = TR_AnalyticsSystem::Instance())
        analytics->LogVoucherFunnelEvent("coupon_clicked", ProviderData->BrandName(), std::to_string(OptionData->id));
    if (_providerOption) _providerOption->Activate(ProviderOptionData::ForVoucher(*ProviderData, *OptionData), false);
}

void UI_ProviderOptionsView::Activate() {
    UI_OptionsGridView<UI_ProviderOption>::Activate();
    // Returned before the vendor check, so that without a vendor the grid does not keep the
    // previous one's tiles.
    ReturnPreviousElements();
    const VoucherVendorData* vendor = StateVendor(*this);
    if (!vendor) return;
    const auto ordered = CashoutScreenFormat::OrderedByDiscount(vendor->voucher_payout_options);
    BuildGrid<VoucherPayoutOptionData>(ordered, [vendor](UI_ProviderOption& tile, const VoucherPayoutOptionData& o) {
        tile.SetData(*vendor, o);
    });
}

void UI_ProviderOptionsResetScroll::Activate() {
    UIBehaviourComponent::Activate();
    const VoucherVendorData* vendor = StateVendor(*this);
    // Compared by value with the copy kept from the last reset. Opening A, A, B, A resets on the
    // first, third and fourth opening.
    if (!vendor || (_lastVoucherVendor && *_lastVoucherVendor == *vendor)) return;
    _lastVoucherVendor = *vendor;
    auto* scroll = _scroll.Get();
    if (auto* content = scroll ? scroll->Content() : nullptr) {
        // Movement stops before the content is put back, so that leftover scrolling does not carry
        // it away from the top.
        scroll->StopMovement();
        content->Rect().anchoredPosition = {0, 0};
    }
}

void UI_ProviderNameText::UpdateView() {
    const VoucherVendorData* vendor = StateVendor(*this);
    SetText(vendor ? vendor->vendor_name : std::string());
}

}  // namespace trelvik
