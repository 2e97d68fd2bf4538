#pragma once

// The cashout screen's texts that follow the cash value, the cashout
// frequency and the total earnings, and the Amazon disclaimer line with its
// button.

#include <optional>
#include <string>

#include "app/records/backend/PayoutOptionData.h"
#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "app/ui/elements/ButtonElement.h"
#include "app/ui/elements/TextElementBehaviour.h"
#include "app/ui/localization/LocalizedText.h"
#include "app/ui/localization/LocalizedTextBase.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace trelvik {

class UIGenericPopupState;

// `_format` with {0} the translation of one key while a cashout is
// available and of the other while not; again on every balance update.
class UI_CashoutAvailableTextChanger : public LocalizedTextBase {
public:
    // ---- designer data
    std::string _cashoutAvailableKey;
    std::string _cashoutUnavailableKey;
    std::string _format = "{0}";

    void Activate() override;
    void Deactivate() override;
    void ApplyLocalization() override;

private:
    engine::ScopedSubscription _balanceUpdates;
};

// Its key's translation with {0} the cashout frequency in words ("24 hours").
class UI_CashoutFrequencyLocalizedText : public LocalizedText {
public:
    void ApplyLocalization() override;
};

// The user's total earnings (paid out and the cash value) as money.
class UI_TotalEarningsText : public TextElementBehaviour {
public:
    void UpdateView() override;
};

// The disclaimer line of the status answer's first Amazon option ("<brand>
// Disclaimer"), hidden when the answer has none.
class UI_ProviderDisclaimerView : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<engine::SceneObject> _disclaimerContainer;
    engine::Ref<engine::Text> _disclaimerText;

    // The option whose disclaimer is shown, none without an Amazon option.
    std::optional<PayoutOptionData> Option;

    void Activate() override;
};

// Opens the generic popup with the disclaimer of the view it lies in.
class UIButton_DisclaimerButton : public ButtonElement {
public:
    // ---- designer data
    UIGenericPopupState* _genericPopupState = nullptr;

protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
