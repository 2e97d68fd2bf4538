/*
 * Drives the voucher redeem popup: it shows the code or the link, copies and opens them, and
 * carries out the use-now and use-later choices. The views read the voucher from the payout of
 * their state, and VoucherRedeem finds the vendor and option inside it. Use later spans two
 * popups: the cashout process is marked, this popup closes, a note opens, and closing the note
 * tells the process that the redeem is over. Analytics steps are named after the cashout process
 * as it stands at the time of the call.
 */
#include "app/cashout/redeem/UI_VoucherRedeemViews.h"

#include "app/cashout/CashoutProcessSystem.h"
#include "app/cashout/redeem/RedemptionLinks.h"
#include "app/cashout/screen/CashoutScreenFormat.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/records/backend/VoucherVendorData.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/generic/UIGenericPopupState.h"
#include "app/ui/transitions/UIFaderPopup.h"

namespace trelvik {

namespace {

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (auto* live = object.Get()) live->SetActive(active);
}

}  // namespace

// The returned pointer refers to data held by the payout, so it must not be used after the payout
// is gone; the same goes for OptionOf.
const VoucherVendorData* VoucherRedeem::VendorOf(const Response_Payout& payout) {
    return payout.non_sponsored_payout_option ? &*payout.non_sponsored_payout_option : nullptr;
}

const VoucherPayoutOptionData* VoucherRedeem::OptionOf(const Response_Payout& payout) {
    const auto* vendor = VendorOf(payout);
    return vendor && vendor->voucher_payout_option ? &*vendor->voucher_payout_option : nullptr;
}

// With the action "use_now" the result is "coupon_use_now_cashout_screen" during a voucher cashout
// and "coupon_use_now_history_screen" otherwise. The process is read at call time, so log before
// doing anything that may end the cashout.
std::string VoucherRedeem::FunnelStep(const std::string& action) {
    auto* process = CashoutProcessSystem::Instance();
    const bool fromCashout = process && process->IsVoucherPayout();
    return "coupon_" + action + (fromCashout ? "_cashout_screen" : "_history_screen");
}

void VoucherRedeem::LogStep(const Response_Payout& payout, const std::string& action) {
    auto* analytics = TR_AnalyticsSystem::Instance();
    if (!analytics) return;
    const auto* vendor = VendorOf(payout);
    // A payout without a vendor is still logged, with an empty name, so the step is not lost from
    // the funnel.
    analytics->LogVoucherFunnelEvent(FunnelStep(action), vendor ? vendor->BrandName() : std::string(),
                                     std::to_string(payout.payout_option_id));
}

void UI_VoucherRedeemView::UpdateView() {
    const auto* payout = PayoutViews::PayoutOf(*this);
    // Without a reward both containers are hidden; with one, its redeem_type shows at most one of
    // them.
    const auto* reward = payout && payout->voucher_reward ? &*payout->voucher_reward : nullptr;
    SetActive(_codeContainer, reward && reward->redeem_type == RedeemType::Code);
    SetActive(_linkContainer, reward && reward->redeem_type == RedeemType::Url);
    CodeCopiedView::UpdateView();
}

std::string UI_VoucherRedeemCodeText::TextFor(const Response_Payout& payout) {
    return payout.voucher_reward ? RedemptionLinks::PlainText(payout.voucher_reward->redeem_code) : std::string();
}

std::string UI_VoucherRedeemURLText::TextFor(const Response_Payout& payout) {
    if (!payout.voucher_reward) return {};
    const auto& url = payout.voucher_reward->redeem_url;
    // The same value serves as target and text; LinkMarkup makes each safe in its own way and
    // gives an empty text for an empty link.
    return RedemptionLinks::LinkMarkup(url, url);
}

void UI_VoucherRedeemCodeButton::OnButtonClick() {
    const auto* payout = Payout();
    if (!payout || !payout->voucher_reward || payout->voucher_reward->redeem_code.empty()) return;
    if (!RedemptionLinks::Copy(payout->voucher_reward->redeem_code)) return;
    if (auto* view = _view.Get()) view->MarkCopied();
}

void UI_VoucherRedeemButton::OnButtonClick() {
    const auto* payout = Payout();
    if (!payout) return;
    // Logged before the reward is checked, so a tap counts even when there is nothing to copy or
    // open.
    VoucherRedeem::LogStep(*payout, "use_now");
    if (!payout->voucher_reward) return;
    const auto& reward = *payout->voucher_reward;
    // The fields decide here, not redeem_type: a voucher with both a code and a link gets both
    // steps, and a refused copy does not keep the link from opening.
    if (!reward.redeem_code.empty()) {
        if (RedemptionLinks::Copy(reward.redeem_code))
            if (auto* view = _view.Get()) view->MarkCopied();
    }
    if (!reward.redeem_url.empty()) RedemptionLinks::Open(reward.redeem_url, "voucher link");
}

void UI_VoucherRedeemLaterButton::Activate() {
    auto* fader = UIFaderPopup::Instance();
    if (!fader) return;
    // The handler stays with the fader and may run after this button is gone, so it holds a Ref
    // and checks it on each tap instead of capturing this.
    const auto self = engine::RefTo(this);
    fader->OverrideFaderClick([self] {
        auto* ui = TR_UISystem::Instance();
        auto* live = self.Get();
        auto* behaviour = live ? live->GetUIBehaviour() : nullptr;
        // Only while this popup is the one on show; else the tap goes back.
        if (ui && behaviour && ui->ActiveState() == behaviour->ActiveState())
            live->UseLater();
        else if (ui)
            ui->OnBack();
    });
}

void UI_VoucherRedeemLaterButton::UseLater() {
    // The payout is read and logged before OnBack, because it belongs to the state that OnBack
    // closes.
    const auto* payout = Payout();
    if (payout) VoucherRedeem::LogStep(*payout, "use_later");
    auto* process = CashoutProcessSystem::Instance();
    // The popup's own close must not end the cashout before the note closes.
    if (process) process->MarkVoucherUseLater();
    if (auto* ui = TR_UISystem::Instance()) ui->OnBack();
    // Captures nothing and looks the process up again, since it may run much later, when the note
    // closes.
    const auto finish = [] {
        if (auto* live = CashoutProcessSystem::Instance()) live->OnVoucherRedeemPopupClosed();
    };
    // With no note to show, nothing would call finish later, so the cashout marked above is
    // finished right away.
    if (!_genericPopupState || !_useLaterData) {
        finish();
        return;
    }
    GenericPopupOpenData data;
    data.genericScreenData = _useLaterData->data;
    data.onClickMainButton = [] {
        // The button only goes back; finishing is left to onClose, so it is tied to the note
        // closing and not to this tap.
        if (auto* ui = TR_UISystem::Instance()) ui->OnBack();
    };
    data.onClose = finish;
    _genericPopupState->Activate(std::move(data), false);
}

std::string UI_VoucherRedeemShortDescription::TextFor(const Response_Payout& payout) {
    const auto* option = VoucherRedeem::OptionOf(payout);
    return option ? option->short_description : std::string();
}

void UI_VoucherRedeemCashLabel::Activate() {
    UIBehaviourComponent::Activate();
    const auto* payout = PayoutViews::PayoutOf(*this);
    const auto* option = payout ? VoucherRedeem::OptionOf(*payout) : nullptr;
    if (option) {
        CashoutScreenFormat::ApplyDiscountLabel(*option, _cashLabelText.Get(), _cashLabelGiftIcon.Get());
        return;
    }
    // Both parts are hidden by hand, since ApplyDiscountLabel needs an option and would show
    // either the text or the gift icon.
    if (auto* text = _cashLabelText.Get()) text->Object().SetActive(false);
    if (auto* icon = _cashLabelGiftIcon.Get()) icon->SetActive(false);
}

}  // namespace trelvik
