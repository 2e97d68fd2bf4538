#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/cashout/UIButton_OpenCashout.h"
#include "app/cashout/screen/UI_CashoutOption.h"
#include "app/cashout/screen/UI_VoucherViews.h"
#include "app/core/utils/ComponentPool.h"
#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "app/ui/elements/ButtonElement.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ScrollRect.h"

namespace trelvik {

// The cash section: one tile per payout option of the status answer, in
// the answer's order, after the PayPal coming-soon entry when it is on.
class UI_CashoutOptionsView : public UIBehaviourComponent {
public:
    static constexpr int kPoolSize = 18;

    // ---- designer data
    ComponentPool<UI_CashoutOption>::Template _tileTemplate;
    std::function<engine::SceneObject*(engine::SceneObject* parent)> _comingSoonTemplate;
    engine::Ref<engine::SceneObject> _section;
    engine::Ref<engine::SceneObject> _scrollRectContent;
    engine::Ref<engine::SceneObject> _optionsPoolParent;

    void ReturnPreviousElements();
    void ShowElements();
    const std::vector<UI_CashoutOption*>& VisibleTiles() const { return _tiles; }
    engine::SceneObject* ComingSoonEntry() const { return _comingSoon.Get(); }

private:
    void CreatePool();

    bool _poolMade = false;
    ComponentPool<UI_CashoutOption> _pool;
    std::vector<UI_CashoutOption*> _tiles;
    engine::Ref<engine::SceneObject> _comingSoon;
};

// The two sections of the cashout screen, rebuilt on opening, on every
// balance update and when a cashout completes. The voucher section shows
// from the configured number of payouts on, at the place of "vouchers" in
// the configured order.
class UI_CashoutSectionsView : public UIBehaviourComponent {
public:
    static constexpr const char* kVouchersEntry = "vouchers";

    // ---- designer data
    engine::Event<>* _onCashoutCompleted = nullptr;
    engine::Ref<UI_CashoutOptionsView> _cashoutOptionsView;
    engine::Ref<UI_DiscountOptionsView> _discountOptionsView;

    void Activate() override;
    void Deactivate() override;
    void Refresh();

private:
    engine::ScopedSubscription _balanceUpdates;
    engine::ScopedSubscription _cashoutCompleted;
};

// The screen's analytics: "cashout_screen" with "access" on each opening,
// and once each a "vertical_scroll" and a "horizontal_scroll" when the user
// really scrolls (at least 3 steps and 0.05 of travel within a second).
class UI_CashoutScreenAnalytics : public UIBehaviourComponent {
public:
    static constexpr float kSamplingWindow = 1.0f;
    static constexpr int kMinSteps = 3;
    static constexpr float kMinTravel = 0.05f;

    // ---- designer data
    engine::Ref<engine::ScrollRect> _verticalScroll;
    engine::Ref<engine::ScrollRect> _horizontalScroll;

    void Activate() override;
    void Deactivate() override;

protected:
    void Update() override;

private:
    struct Sampler {
        bool logged = false;
        bool running = false;
        float last = 0;
        float elapsed = 0;
        int steps = 0;
        float travel = 0;
    };
    void OnScrolled(Sampler& sampler, const engine::Ref<engine::ScrollRect>& scroll, bool horizontal);
    void Step(Sampler& sampler, const engine::Ref<engine::ScrollRect>& scroll, bool horizontal, const char* status);

    Sampler _vertical;
    Sampler _horizontal;
    engine::ScopedSubscription _verticalChanges;
    engine::ScopedSubscription _horizontalChanges;
};

// Funnel steps of the classic layout's cashout popups, logged when they open.
class CashoutPopupFunnelEvent : public UIBehaviourComponent {
public:
    void Activate() override;
};
class CashoutTypePopupFunnelEvent : public UIBehaviourComponent {
public:
    void Activate() override;
};

// The PayPal coming-soon entry: opens the in-game message screen.
class UIButton_PaypalComingSoon : public ButtonElement {
protected:
    void OnButtonClick() override;
};

// The cashout button of the cashout feature: as the open-cashout button, but
// it goes on with the cashout flow (CashoutController::ContinueCashoutUIFlow).
class UI_CashoutButton : public UIButton_OpenCashout {
protected:
    void Proceed(CashoutController& controller) override;
};

// A view that follows the balance while its screen is open: it refreshes on
// opening and on every balance update.
class UI_BalanceFollowingView : public UIBehaviourComponent {
public:
    void Activate() override;
    void Deactivate() override;
    virtual void Refresh() = 0;

private:
    engine::ScopedSubscription _balanceUpdates;
};

// Shows one object while a cashout (or, with vouchers, any coins) is
// available and another while not.
class UI_CashoutAvailableObjectsToggler : public UI_BalanceFollowingView {
public:
    // ---- designer data
    engine::Ref<engine::SceneObject> _cashoutAvailable;
    engine::Ref<engine::SceneObject> _cashoutNotAvailable;

    void Refresh() override;
    // The rule, without the objects.
    virtual bool Available() const;
};

// The same for the voucher layout: cash or coins, whatever the configuration.
class UI_PayoutVoucherAvailableView : public UI_CashoutAvailableObjectsToggler {
public:
    bool Available() const override;
};

// Shows the cashout-limit target while the cash value reaches its maximum.
class UI_CashoutLimitView : public UI_BalanceFollowingView {
public:
    // ---- designer data
    engine::Ref<engine::SceneObject> _maximumCashoutActiveTarget;
    engine::Ref<engine::SceneObject> _maximumCashoutInactiveTarget;

    void Refresh() override;
};

}  // namespace trelvik
