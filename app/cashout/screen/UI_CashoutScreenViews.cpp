/*
 * Builds and refreshes the views of the cashout screen from the status answer, the remote
 * configuration and the cashout controller. The views subscribe in Activate and drop the
 * subscriptions in Deactivate, so balance updates reach them only while they are open. The
 * sections view drives the rebuild: it returns the old cash tiles to the pool before it asks for
 * new ones. Scroll analytics run apart from this, with a scroll event starting a sampler that
 * Update then advances frame by frame.
 */
#include "app/cashout/screen/UI_CashoutScreenViews.h"

#include <algorithm>
#include <cmath>

#include "app/backend/Server.h"
#include "app/cashout/CashoutController.h"
#include "app/core/analytics/FunnelEvents.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/ui/InGameMessageController.h"

namespace trelvik {

namespace {

// Null both without a server and before a status answer has arrived, so callers must test the
// result.
const StatusData* Status() {
    auto* server = Server::Instance();
    return server && server->ResponseCheckStatus() ? &*server->ResponseCheckStatus() : nullptr;
}

// Without a server the caller gets an empty subscription and simply hears no updates; nothing
// tries again until the next Activate.
engine::ScopedSubscription OnBalanceUpdate(std::function<void()> listener) {
    auto* server = Server::Instance();
    return server ? server->OnBalanceUpdate.SubscribeScoped(std::move(listener)) : engine::ScopedSubscription();
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (auto* node = object.Get()) node->SetActive(active);
}

}  // namespace

// ---- cash section

void UI_CashoutOptionsView::CreatePool() {
    // The flag is set only once a template is there, so a call made too early does nothing and a
    // later one can still make the pool.
    if (_poolMade || !_tileTemplate) return;
    _poolMade = true;
    _pool.SetTemplate(_tileTemplate).SetParent(_optionsPoolParent.Get());
    _pool.SetAmount(kPoolSize).SetResetElementsWhenInstantiated(true);
    _pool.Initialize();
}

// Has to run before ShowElements, which only appends to _tiles and overwrites _comingSoon; without
// it the old tiles would stay on screen beside the new ones.
void UI_CashoutOptionsView::ReturnPreviousElements() {
    CreatePool();
    for (auto* tile : _tiles) {
        tile->Object().SetParent(_optionsPoolParent.Get());
        _pool.Release(tile);
    }
    _tiles.clear();
    // The coming-soon entry is made from its own template and not from the pool, so it is
    // destroyed rather than released.
    if (auto* entry = _comingSoon.Get()) GetWorld().Destroy(entry);
    _comingSoon = {};
}

void UI_CashoutOptionsView::ShowElements() {
    CreatePool();
    const StatusData* status = Status();
    const bool hasOptions = status && status->payout_options;
    std::size_t count = hasOptions ? status->payout_options->size() : 0;
    auto* config = TR_RemoteConfigSystem::Instance();
    if (config && config->show_coming_soon_paypal.value && _comingSoonTemplate) {
        // The entry counts only when the answer has an option list. With an empty list it brings
        // the count from 0 to 1 and keeps the section visible; with no list at all the section is
        // hidden below whatever the count.
        if (hasOptions) ++count;
        if (auto* entry = _comingSoonTemplate(_scrollRectContent.Get())) {
            // First place in the content; the tiles are parented after it.
            entry->SetSiblingIndex(0);
            _comingSoon = entry->SelfRef();
        }
    }
    if (!hasOptions) {
        SetActive(_section, false);
        return;
    }
    SetActive(_section, count != 0);
    for (const auto& option : *status->payout_options) {
        UI_CashoutOption* tile = _pool.Get();
        tile->Object().SetParent(_scrollRectContent.Get());
        tile->SetData(option);
        _tiles.push_back(tile);
    }
}

// ---- sections

void UI_CashoutSectionsView::Activate() {
    // Refresh runs once by hand at the end, since the subscriptions report only later changes.
    UIBehaviourComponent::Activate();
    _balanceUpdates = OnBalanceUpdate([this] { Refresh(); });
    if (_onCashoutCompleted) _cashoutCompleted = _onCashoutCompleted->SubscribeScoped([this] { Refresh(); });
    Refresh();
}

void UI_CashoutSectionsView::Deactivate() {
    UIBehaviourComponent::Deactivate();
    _balanceUpdates = {};
    _cashoutCompleted = {};
}

void UI_CashoutSectionsView::Refresh() {
    auto* config = TR_RemoteConfigSystem::Instance();
    const auto* voucherPayout = config && config->voucher_payout.value ? &*config->voucher_payout.value : nullptr;
    auto* controller = CashoutController::Instance();
    // No payout list yet counts as none.
    const std::size_t payouts = controller && controller->Payouts() ? controller->Payouts()->size() : 0;
    auto* vouchers = _discountOptionsView.Get();
    auto* section = vouchers ? vouchers->Section() : nullptr;
    // Without a voucher configuration the threshold is 0, so even a user with no payouts passes.
    // With a threshold of 2, one payout hides the section and two show it.
    const int threshold = voucherPayout ? voucherPayout->cashout_threshold : 0;
    // The count is cast to a signed type because comparing it unsigned would turn a negative
    // threshold such as -1 into a huge number and hide the section.
    if (static_cast<long long>(payouts) < threshold) {
        if (section) section->SetActive(false);
    } else if (vouchers) {
        if (section) {
            section->SetActive(true);
            if (voucherPayout) {
                const auto& order = voucherPayout->payout_options_order;
                const auto found = std::find(order.begin(), order.end(), kVouchersEntry);
                // Not in the order: the section stays where it stands.
                if (found != order.end()) section->SetSiblingIndex(static_cast<int>(found - order.begin()));
            }
        }
        vouchers->UpdateView();
    }
    if (auto* cash = _cashoutOptionsView.Get()) {
        cash->ReturnPreviousElements();
        cash->ShowElements();
    }
}

// ---- analytics

void UI_CashoutScreenAnalytics::Activate() {
    UIBehaviourComponent::Activate();
    if (auto* scroll = _verticalScroll.Get())
        _verticalChanges =
            scroll->onValueChanged.SubscribeScoped([this](engine::Vector2) { OnScrolled(_vertical, _verticalScroll, false); });
    if (auto* scroll = _horizontalScroll.Get())
        _horizontalChanges = scroll->onValueChanged.SubscribeScoped(
            [this](engine::Vector2) { OnScrolled(_horizontal, _horizontalScroll, true); });
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogEvent("cashout_screen", "status", "access");
}

// Stops samples in progress but leaves `logged` as it is, so reopening the screen does not log a
// scroll direction a second time.
void UI_CashoutScreenAnalytics::Deactivate() {
    UIBehaviourComponent::Deactivate();
    _verticalChanges = {};
    _horizontalChanges = {};
    _vertical.running = false;
    _horizontal.running = false;
}

// Starts a sample from the current position; scroll events that come while one is running, or
// after the direction has been logged, are ignored. The measuring itself happens in Step.
void UI_CashoutScreenAnalytics::OnScrolled(Sampler& sampler, const engine::Ref<engine::ScrollRect>& scroll,
                                           bool horizontal) {
    if (sampler.logged || sampler.running) return;
    auto* view = scroll.Get();
    if (!view) return;
    const auto position = view->NormalizedPosition();
    sampler = Sampler{false, true, horizontal ? position.x : position.y, 0, 0, 0};
}

void UI_CashoutScreenAnalytics::Update() {
    Step(_vertical, _verticalScroll, false, "vertical_scroll");
    Step(_horizontal, _horizontalScroll, true, "horizontal_scroll");
}

// Advances a running sample by one frame and judges it when the window is over. Travel sums
// absolute movement, so scrolling back and forth adds up instead of cancelling out.
void UI_CashoutScreenAnalytics::Step(Sampler& sampler, const engine::Ref<engine::ScrollRect>& scroll,
                                     bool horizontal, const char* status) {
    if (!sampler.running) return;
    auto* view = scroll.Get();
    if (!view) {
        sampler.running = false;
        return;
    }
    sampler.elapsed += static_cast<float>(GetWorld().DeltaTime());
    const auto position = view->NormalizedPosition();
    const float now = horizontal ? position.x : position.y;
    const float moved = std::fabs(now - sampler.last);
    // `last` moves only with a counted step, so slow scrolling is not lost: at 0.0004 a frame the
    // difference reaches 0.0012 on the third frame and counts as one step.
    if (moved > 0.001f) {
        ++sampler.steps;
        sampler.travel += moved;
        sampler.last = now;
    }
    if (sampler.elapsed < kSamplingWindow) return;
    sampler.running = false;
    // Both limits must be met: four steps of 0.02 travel 0.08 and are logged, while two jumps of
    // 0.1 fail on the step count. A failed sample leaves `logged` false, so the next scroll event
    // starts a new one.
    if (sampler.steps < kMinSteps || sampler.travel < kMinTravel) return;
    sampler.logged = true;
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogEvent("cashout_screen", "status", status);
}

// ---- funnel steps and buttons

void CashoutPopupFunnelEvent::Activate() {
    UIBehaviourComponent::Activate();
    auto* controller = CashoutController::Instance();
    // The same popup logs one of two steps, depending on whether a cashout is available as it
    // opens; no controller counts as not available.
    FunnelEvents::TryLogFunnelEvent(controller && controller->CashoutAvailable() ? "pre_cashout_screen_displayed"
                                                                                 : "timer_screen_displayed");
}

void CashoutTypePopupFunnelEvent::Activate() {
    UIBehaviourComponent::Activate();
    FunnelEvents::TryLogFunnelEvent("choose_cash_or_charity");
}

void UIButton_PaypalComingSoon::OnButtonClick() {
    if (auto* messages = InGameMessageController::Instance()) messages->ActivateInGameMessageScreen();
}

void UI_CashoutButton::Proceed(CashoutController& controller) { controller.ContinueCashoutUIFlow(); }

void UI_BalanceFollowingView::Activate() {
    UIBehaviourComponent::Activate();
    _balanceUpdates = OnBalanceUpdate([this] { Refresh(); });
    Refresh();
}

void UI_BalanceFollowingView::Deactivate() {
    UIBehaviourComponent::Deactivate();
    _balanceUpdates = {};
}

// ---- availability

bool UI_CashoutAvailableObjectsToggler::Available() const {
    auto* controller = CashoutController::Instance();
    if (!controller) return false;
    auto* config = TR_RemoteConfigSystem::Instance();
    const bool vouchers = config && config->voucher_payout.value && config->voucher_payout.value->enabled;
    // Reads as vouchers ? (coins or cashout) : cashout. With 5 coins and no cashout available the
    // result is true with vouchers enabled and false without.
    return vouchers ? controller->WalletBalance() > 0 || controller->CashoutAvailable() : controller->CashoutAvailable();
}

// Replaces only the rule; the inherited Refresh calls it virtually and switches the same two
// objects.
bool UI_PayoutVoucherAvailableView::Available() const {
    auto* controller = CashoutController::Instance();
    return controller && (controller->CashoutAvailable() || controller->WalletBalance() > 0);
}

void UI_CashoutAvailableObjectsToggler::Refresh() {
    const bool available = Available();
    SetActive(_cashoutAvailable, available);
    SetActive(_cashoutNotAvailable, !available);
}

void UI_CashoutLimitView::Refresh() {
    auto* controller = CashoutController::Instance();
    // Both amounts are compared as cents, so tiny float differences between the cash value and its
    // maximum matter less. Without a controller the limit counts as not reached.
    const bool reached = controller && CashoutController::ToCents(controller->Cashout()) >=
                                           CashoutController::ToCents(controller->CashoutMax());
    SetActive(_maximumCashoutActiveTarget, reached);
    SetActive(_maximumCashoutInactiveTarget, !reached);
}

}  // namespace trelvik
