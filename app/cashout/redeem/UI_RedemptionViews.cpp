/*
 * Fills the texts, logo and buttons of the congratulations and redemption popups from a single
 * payout. Each view asks PayoutViews for the payout of the state it is drawn under; without one,
 * texts come out empty and taps do nothing. Provider data is reached through ProviderOf, while
 * sponsored links and codes pass through RedemptionLinks before they are shown, opened or copied.
 * The copied mark and the confirmation fade start only after a successful copy, and Activate
 * resets both.
 */
#include "app/cashout/redeem/UI_RedemptionViews.h"

#include <algorithm>

#include "app/balance/BalanceExtensions.h"
#include "app/cashout/CashoutController.h"
#include "app/cashout/history/PayoutStates.h"
#include "app/cashout/redeem/RedemptionLinks.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/utils/StringExtensions.h"
#include "app/core/utils/StringFormat.h"
#include "engine/scene/World.h"

namespace trelvik {

const Response_Payout* PayoutViews::PayoutOf(const IUIBehaviourComponent& view) { return PayoutStateData::Of(view); }

// The lambda is the lookup GetPayoutOption uses for an option id; it answers null when there is no
// controller or the id is not in its map. A found option is returned by address inside the
// controller's map, so use the result at once and do not keep it past a change of that map.
const PayoutProviderBase* PayoutViews::ProviderOf(const Response_Payout& payout) {
    return payout.GetPayoutOption([](std::int32_t id) -> const PayoutOptionData* {
        auto* controller = CashoutController::Instance();
        if (!controller) return nullptr;
        const auto found = controller->PayoutOptions.find(id);
        return found == controller->PayoutOptions.end() ? nullptr : &found->second;
    });
}

std::string PayoutViews::LogoOf(const Response_Payout& payout) {
    const auto* provider = ProviderOf(payout);
    return provider ? provider->ProviderLogoUrl() : std::string();
}

std::string PayoutViews::AmountOf(const Response_Payout& payout) {
    return BalanceExtensions::FormatBalance(payout.amount, payout.currency, "F2");
}

// Writes an empty text when there is no payout, so nothing of an earlier payout stays and TextFor
// can take a reference without a null check.
void PayoutTextBase::UpdateView() {
    const auto* payout = PayoutViews::PayoutOf(*this);
    SetText(payout ? TextFor(*payout) : std::string());
}

void UI_PayoutLogo::Activate() {
    UIBehaviourComponent::Activate();
    const auto* payout = PayoutViews::PayoutOf(*this);
    if (auto* image = _image.Get()) image->SetTexture(payout ? PayoutViews::LogoOf(*payout) : std::string());
}

std::string UI_CongratulationsPopupInfoText::TextFor(const Response_Payout& payout) {
    const auto* provider = PayoutViews::ProviderOf(payout);
    if (!provider) return {};
    const std::string format = LocalizationSystem::Localize(_localizationKey);
    // When the localized text cannot be formatted, the unformatted text is shown, placeholders
    // included, rather than nothing.
    return StringFormat::TryFormat(format, {PayoutViews::AmountOf(payout), provider->BrandName()}).value_or(format);
}

std::string UI_RedemptionPayoutInfoText::TextFor(const Response_Payout& payout) {
    auto* controller = CashoutController::Instance();
    // The symbol comes from the controller, or from the default lookup without one, and not from
    // payout.currency as in AmountOf; FormatAmount then adds only the number.
    const std::string amount = (controller ? controller->CurrencySymbol() : BalanceExtensions::GetCurrencySymbol({})) +
                               BalanceExtensions::FormatAmount(payout.amount, "F2");
    const std::string format = LocalizationSystem::Localize("payout_info_text");
    return StringFormat::TryFormat(format, {payout.email, amount}).value_or(format);
}

std::string UI_RedemptionInstructionsText::TextFor(const Response_Payout& payout) {
    return payout.payout_reward ? StringExtensions::HtmlToRichText(payout.payout_reward->redemptionInstructions)
                                : std::string();
}

std::string UI_RedemptionTermsText::TextFor(const Response_Payout& payout) {
    // ProviderOf may return a vendor instead of a sponsored option, or null. The cast gives null
    // in both cases, so one check covers them.
    const auto* option = dynamic_cast<const PayoutOptionData*>(PayoutViews::ProviderOf(payout));
    return option ? StringExtensions::HtmlToRichText(option->terms) : std::string();
}

std::string UI_RedemptionLinkNameText::TextFor(const Response_Payout& payout) {
    const auto* credential = RedemptionLinks::FirstCredential(payout, "url");
    return credential ? RedemptionLinks::PlainText(credential->label) : std::string();
}

std::string UI_RedemptionLinkText::Markup(const Response_Payout& payout) {
    const auto* credential = RedemptionLinks::FirstCredential(payout, "url");
    // An empty value has to stop here, since the code below would still return the bare nobr pair
    // around nothing.
    if (!credential || credential->value.empty()) return {};
    return "<nobr>" + RedemptionLinks::LinkMarkup(RedemptionLinks::Prefixed(credential->value), credential->value) +
           "</nobr>";
}

void UI_RedemptionButton::OnButtonClick() {
    const auto* payout = Payout();
    const std::string link = payout ? RedemptionLinks::SponsoredLink(*payout) : std::string();
    // An empty link means there is no payout or no link to open, so it ends quietly without
    // reaching Open and its warning.
    if (link.empty()) return;
    RedemptionLinks::Open(link, "redemption link");
}

std::string UI_RedemptionSecurityCodeNameText::TextFor(const Response_Payout& payout) {
    const auto* credential = RedemptionLinks::FirstCredential(payout, "text");
    return credential ? RedemptionLinks::PlainText(credential->label) : std::string();
}

std::string UI_RedemptionSecurityCodeText::TextFor(const Response_Payout& payout) {
    const auto* credential = RedemptionLinks::FirstCredential(payout, "text");
    return credential ? RedemptionLinks::PlainText(credential->value) : std::string();
}

// A trapezoid over three seconds: at 0.25 s the alpha is 0.25 / 0.5 = 0.5, from 0.5 s up to 2.5 s
// it is 1, at 2.75 s out is 0.25 and the alpha is 0.5 again, and from 3 s on it is 0. A negative
// time also gives 0.
float UI_RedemptionSecurityCodeClipboardButton::ConfirmationAlpha(double elapsed) {
    if (elapsed < 0) return 0;
    if (elapsed < kFadeSeconds) return static_cast<float>(elapsed / kFadeSeconds);
    if (elapsed < kFadeSeconds + kHoldSeconds) return 1;
    const double out = elapsed - kFadeSeconds - kHoldSeconds;
    return out < kFadeSeconds ? static_cast<float>(1 - out / kFadeSeconds) : 0.f;
}

void UI_RedemptionSecurityCodeClipboardButton::Activate() {
    // A negative start means no confirmation is running, so one cut short by closing does not
    // resume when the popup opens again.
    _shownSince = -1;
    SetAlpha(0);
}

void UI_RedemptionSecurityCodeClipboardButton::OnButtonClick() {
    const auto* payout = Payout();
    const auto* credential = payout ? RedemptionLinks::FirstCredential(*payout, "text") : nullptr;
    if (!credential || credential->value.empty()) return;
    // The raw value is copied, not the PlainText form shown on screen, so the pasted code is
    // exactly what the payout holds. If the copy fails, no confirmation starts.
    if (!RedemptionLinks::Copy(credential->value)) return;
    // Update runs the fade from this moment. A tap in the middle of a fade overwrites the start
    // and drops the alpha to 0, which restarts the whole sequence.
    _shownSince = GetWorld().Time();
    SetAlpha(0);
}

void UI_RedemptionSecurityCodeClipboardButton::Update() {
    if (_shownSince < 0) return;
    const double elapsed = GetWorld().Time() - _shownSince;
    SetAlpha(ConfirmationAlpha(elapsed));
    // Checked after the alpha is written: at 3 s or later that last write is already 0, so the
    // confirmation is left hidden even when a long frame skips the fade out.
    if (elapsed >= 2 * kFadeSeconds + kHoldSeconds) _shownSince = -1;
}

void UI_RedemptionSecurityCodeClipboardButton::SetAlpha(float alpha) {
    if (auto* group = _confirmation.Get()) group->alpha = alpha;
}

void CodeCopiedView::Activate() {
    UIBehaviourComponent::Activate();
    // The mark is cleared before UpdateView, otherwise a reopened popup would show its code as
    // already copied.
    _codeCopied = false;
    UpdateView();
}

void CodeCopiedView::MarkCopied() {
    _codeCopied = true;
    // UpdateView is virtual, so a derived view also rewrites its own parts here, not just the
    // titles and the colour.
    UpdateView();
}

void CodeCopiedView::UpdateView() {
    if (auto* title = _codeTitleText.Get()) title->Object().SetActive(!_codeCopied);
    if (auto* title = _copiedTitleText.Get()) title->Object().SetActive(_codeCopied);
    if (auto* code = _codeText.Get()) code->color = _codeCopied ? _copiedColor : _notCopiedColor;
}

void UI_SponsoredRedeemPopupView::UpdateView() {
    const auto* payout = PayoutViews::PayoutOf(*this);
    const auto* credential = payout ? RedemptionLinks::FirstCredential(*payout, "text") : nullptr;
    // The text is emptied when there is no credential, so a code from an earlier payout cannot
    // remain on a reused popup.
    if (auto* code = _codeText.Get()) code->text = credential ? RedemptionLinks::PlainText(credential->value) : std::string();
    CodeCopiedView::UpdateView();
}

void UI_SponsoredRedeemCodeButton::OnButtonClick() {
    const auto* payout = Payout();
    const auto* credential = payout ? RedemptionLinks::FirstCredential(*payout, "text") : nullptr;
    if (!credential || credential->value.empty()) return;
    if (!RedemptionLinks::Copy(credential->value)) return;
    // Reached only once the clipboard took the code, so the copied title never shows after a
    // refused copy.
    if (auto* view = _view.Get()) view->MarkCopied();
}

}  // namespace trelvik
