#pragma once

#include "app/ui/elements/ButtonElement.h"

namespace trelvik {

class CashoutController;

// Opens the cashout: with consent given it starts the cashout flow
// (CashoutController::StartCashoutUIFlow); without it, it asks the user to
// confirm declining the consent.
class UIButton_OpenCashout : public ButtonElement {
protected:
    void OnButtonClick() override;
    void OpenCashout();
    // What the button does once consent is given.
    virtual void Proceed(CashoutController& controller);
};

// The top bar's cash value: logs "top_bar_clicked" with the area
// "cash_balance", then opens the cashout.
class UI_TopBarCashoutButton : public UIButton_OpenCashout {
public:
    static constexpr const char* kArea = "cash_balance";

protected:
    void OnButtonClick() override;
};

// The top bar's countdown to the next cashout: logs "top_bar_clicked" with
// the area "arrow_timer", then opens the cashout.
class UI_TopBarTimerButton : public UIButton_OpenCashout {
public:
    static constexpr const char* kArea = "arrow_timer";

protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
