#pragma once

#include <string>

#include "app/records/backend/Response_Payout.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "app/ui/elements/ButtonElement.h"
#include "app/ui/elements/TextElementBehaviour.h"
#include "app/ui/elements/UI_DownloadedTexture.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Color.h"
#include "engine/ui/Text.h"

namespace trelvik {

// What the views of one payout share: the payout of the popup or screen that
// draws them (none under another state) and its provider.
struct PayoutViews {
    static const Response_Payout* PayoutOf(const IUIBehaviourComponent& view);
    // The payout's option or vendor; sponsored options not carried by the
    // payout are looked up among the cashout controller's options.
    static const PayoutProviderBase* ProviderOf(const Response_Payout& payout);
    // The logo of the provider: a sponsored option's large image, a vendor's logo.
    static std::string LogoOf(const Response_Payout& payout);
    // "amount" in the payout's currency with two decimals.
    static std::string AmountOf(const Response_Payout& payout);
};

// A text of one payout, filled each time its state opens.
class PayoutTextBase : public TextElementBehaviour {
public:
    void UpdateView() override;

protected:
    virtual std::string TextFor(const Response_Payout& payout) = 0;
};

// A button of one payout.
class PayoutButtonBase : public ButtonElement, public IUIBehaviourComponent {
public:
    UIBehaviour* GetUIBehaviour() const override { return _uiBehaviour.Get(); }
    void SetUIBehaviour(UIBehaviour* behaviour) override { _uiBehaviour = engine::RefTo(behaviour); }

protected:
    const Response_Payout* Payout() const { return PayoutViews::PayoutOf(*this); }

private:
    engine::Ref<UIBehaviour> _uiBehaviour;
};

// The provider's logo of the payout.
class UI_PayoutLogo : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<UI_DownloadedTexture> _image;

    void Activate() override;
};
using UI_CongratulationsPopupLogo = UI_PayoutLogo;
using UI_RedemptionLargeImage = UI_PayoutLogo;

// ---- the congratulations popup

class UI_CongratulationsPopupAmountText : public PayoutTextBase {
protected:
    std::string TextFor(const Response_Payout& payout) override { return PayoutViews::AmountOf(payout); }
};

// Its key's text with {0} the amount and {1} the provider's brand name;
// empty without a provider.
class UI_CongratulationsPopupInfoText : public PayoutTextBase {
public:
    // ---- designer data
    std::string _localizationKey;

protected:
    std::string TextFor(const Response_Payout& payout) override;
};

// ---- the redemption of a sponsored reward

// "payout_info_text" with {0} the payout's e-mail and {1} the amount in the
// user's currency.
class UI_RedemptionPayoutInfoText : public PayoutTextBase {
protected:
    std::string TextFor(const Response_Payout& payout) override;
};

class UI_RedemptionInstructionsText : public PayoutTextBase {
protected:
    std::string TextFor(const Response_Payout& payout) override;
};

// The sponsored option's terms; empty for anything else.
class UI_RedemptionTermsText : public PayoutTextBase {
protected:
    std::string TextFor(const Response_Payout& payout) override;
};

class UI_RedemptionLinkNameText : public PayoutTextBase {
protected:
    std::string TextFor(const Response_Payout& payout) override;
};

// The link as a no-break rich-text link: its target the opened (prefixed)
// address, its text the raw value.
class UI_RedemptionLinkText : public PayoutTextBase {
public:
    static std::string Markup(const Response_Payout& payout);

protected:
    std::string TextFor(const Response_Payout& payout) override { return Markup(payout); }
};

// Opens the link in the browser.
class UI_RedemptionButton : public PayoutButtonBase {
protected:
    void OnButtonClick() override;
};

class UI_RedemptionSecurityCodeNameText : public PayoutTextBase {
protected:
    std::string TextFor(const Response_Payout& payout) override;
};

class UI_RedemptionSecurityCodeText : public PayoutTextBase {
protected:
    std::string TextFor(const Response_Payout& payout) override;
};

// Copies the security code and shows its confirmation: fading in over
// 0.5 s, staying 2 s, fading out over 0.5 s; a new tap starts it over.
// Without a code it copies and shows nothing.
class UI_RedemptionSecurityCodeClipboardButton : public PayoutButtonBase {
public:
    static constexpr double kFadeSeconds = 0.5;
    static constexpr double kHoldSeconds = 2.0;

    // ---- designer data
    engine::Ref<engine::CanvasGroup> _confirmation;

    // The confirmation's alpha this long after the tap.
    static float ConfirmationAlpha(double elapsed);
    void Activate() override;

protected:
    void OnButtonClick() override;
    void Update() override;

private:
    void SetAlpha(float alpha);
    double _shownSince = -1;
};

// ---- the redeem popups

// A code's title, or the copied title once it is copied, and the code in the
// not-copied or the copied colour; the copied mark is cleared each time the
// popup opens.
class CodeCopiedView : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<engine::Text> _codeTitleText;
    engine::Ref<engine::Text> _copiedTitleText;
    engine::Ref<engine::Text> _codeText;
    engine::Color _notCopiedColor = engine::Color::White();
    engine::Color _copiedColor{0.4f, 0.9f, 0.5f, 1};

    void Activate() override;
    void MarkCopied();
    bool CodeCopied() const { return _codeCopied; }

protected:
    virtual void UpdateView();

private:
    bool _codeCopied = false;
};

// The sponsored redeem popup's code: the first "text" credential.
class UI_SponsoredRedeemPopupView : public CodeCopiedView {
protected:
    void UpdateView() override;
};

// Copies the first "text" credential and marks the code copied.
class UI_SponsoredRedeemCodeButton : public PayoutButtonBase {
public:
    // ---- designer data
    engine::Ref<UI_SponsoredRedeemPopupView> _view;

protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
