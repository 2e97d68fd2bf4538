/*
 * Builds the list of payouts for the current filter, shows it through pooled rows and polls the
 * pending ones. Activation, a filter change and the poller's callback all lead to RefreshView,
 * which replaces _virtualList before a row reads from it. GetElement takes a row from the pool,
 * the row asks PayoutAt for its payout, and ReleaseElement hands the row back. A pointer from
 * PayoutAt is good only until the next refresh.
 */
#include "app/cashout/history/UI_TransactionsView.h"

#include "app/backend/Server.h"
#include "app/cashout/CashoutController.h"
#include "app/core/IConsentState.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "engine/ui/RectUtility.h"

namespace trelvik {

namespace {

// Where a released row waits, far from every viewport.
constexpr float kParked = 10000.0f;

// A missing consent service counts as no consent.
bool ConsentGiven() {
    auto* consent = IConsentState::Live();
    return consent && consent->IsConsentGiven();
}

}  // namespace

std::optional<std::vector<Response_Payout>> UI_TransactionsView::Filtered(TransactionsFilter filter) {
    auto* controller = CashoutController::Instance();
    // No list and an empty list mean different things to the callers: only an empty one brings up
    // the empty text.
    if (!ConsentGiven() || !controller || !controller->Payouts()) return std::nullopt;
    std::vector<Response_Payout> list;
    const std::string status = StatusOf(filter);
    for (const auto& payout : *controller->Payouts())
        if (payout.status == status) list.push_back(payout);
    return list;
}

void UI_TransactionsView::Awake() {
    VerticalRecyclerView<UI_TransactionView>::Awake();
    // Without a template the pool is never set up and the row height stays 0.
    if (!_rowTemplate) return;
    _transactionsPool.SetTemplate(_rowTemplate).SetParent(Content());
    _transactionsPool.SetAmount(kPoolSize).SetResetElementsWhenInstantiated(true);
    _transactionsPool.Initialize();
    // The rows' height is the template's.
    UI_TransactionView* row = _transactionsPool.Get();
    // One row is borrowed just to be measured and goes straight back; row positions and the
    // content height are multiples of this value.
    _elementHeight = engine::RectUtility::Size(row->Object()).y;
    ReleaseElement(row);
}

void UI_TransactionsView::OnDestroy() {
    _filterChanged.Reset();
    _poller.Stop();
    VerticalRecyclerView<UI_TransactionView>::OnDestroy();
}

void UI_TransactionsView::Activate() {
    VerticalRecyclerView<UI_TransactionView>::Activate();
    if (auto* controller = _transactionsController.Get())
        _filterChanged = controller->OnFilterChanged.SubscribeScoped([this] { RefreshView(); });
    RefreshView();
    StartPolling();
}

void UI_TransactionsView::Deactivate() {
    VerticalRecyclerView<UI_TransactionView>::Deactivate();
    _filterChanged.Reset();
    StopPolling();
}

void UI_TransactionsView::OnApplicationFocus(bool focused) {
    // Without this check, regaining focus would start the polling for a list that is not active.
    if (!IsActive()) return;
    if (focused)
        StartPolling();
    else
        StopPolling();
}

bool UI_TransactionsView::OnBack() const {
    auto* behaviour = GetUIBehaviour();
    return behaviour && behaviour->IsBack();
}

void UI_TransactionsView::RefreshView() {
    auto* controller = _transactionsController.Get();
    auto list = Filtered(controller ? controller->Filter() : TransactionsFilter::Completed);
    // This has to be worked out before the move below, while the old list still exists. Going from
    // 4 payouts to 4 keeps the layout and only rebinds the rows; going from 4 to 5, a missing list
    // on either side or the first showing calls Initialize instead.
    const bool sameLength = _listShown && _virtualList && list && _virtualList->size() == list->size();
    _virtualList = std::move(list);
    if (!sameLength) {
        _listShown = true;
        Initialize();
    } else {
        // When the screen is reached by going back, the scroll position is left as it was.
        if (!OnBack()) SetStartPosition();
        // The index stays the same but the list behind it is new, so each visible row loads its
        // payout again.
        for (auto* row : _elements) row->SetIndex(row->Index);
    }
    UpdateEmptyText();
}

void UI_TransactionsView::UpdateEmptyText() {
    auto* text = _emptyText.Get();
    if (!text) return;
    auto* controller = _transactionsController.Get();
    // The text shows only for a list that is present and empty; with rows, without a list or
    // without a controller it is cleared.
    if (!_virtualList || !_virtualList->empty() || !controller) {
        text->text.clear();
        return;
    }
    text->text = LocalizationSystem::Localize("no_transactions_info") + " " +
                 LocalizationSystem::Localize(FilterKey(controller->Filter()));
}

std::string UI_TransactionsView::FilterKey(TransactionsFilter filter) const {
    switch (filter) {
        case TransactionsFilter::Completed: return _completedKey;
        case TransactionsFilter::InProgress: return _inProgressKey;
        case TransactionsFilter::Failed: return _failedKey;
    }
    return {};
}

void UI_TransactionsView::StartPolling() {
    if (!ConsentGiven()) return;
    // The local copy is moved into the poller, so _fetchPayout stays usable for the next start.
    PendingPayoutsPoller::Fetch fetch = _fetchPayout;
    if (!fetch)
        fetch = [](std::int32_t id, PendingPayoutsPoller::Answer answer) {
            auto* server = Server::Instance();
            if (!server) {
                // The poller gets an empty answer at once instead of waiting for a request that
                // was never sent.
                answer(std::nullopt);
                return;
            }
            server->SendGetPayoutDetailsRequest(id, std::move(answer));
        };
    // The callback holds a reference in place of this and does nothing once the view is gone.
    const auto self = engine::RefTo(this);
    _poller.Start(_numberOfRetries, _delayBetweenRetries, std::move(fetch), [self] {
        auto* live = self.Get();
        if (!live) return;
        live->RefreshView();
        if (auto* server = Server::Instance()) server->TryUpdateData();
    });
}

void UI_TransactionsView::StopPolling() { _poller.Stop(); }

const Response_Payout* UI_TransactionsView::PayoutAt(int index) const {
    // Negative indexes are refused before the cast to size_t, which would turn -1 into a huge
    // number.
    if (!_virtualList || index < 0 || index >= static_cast<int>(_virtualList->size())) return nullptr;
    return &(*_virtualList)[static_cast<std::size_t>(index)];
}

float UI_TransactionsView::CalculateContentHeight() {
    const std::size_t rows = _virtualList ? _virtualList->size() : 0;
    // With paddings of 10 and 20 and three rows of 100 the height is 330; without a list it is the
    // 30 of the paddings.
    return _topPadding + static_cast<float>(rows) * _elementHeight + _bottomPadding;
}

float UI_TransactionsView::GetViewportHeight() {
    return VerticalRecyclerView<UI_TransactionView>::GetViewportHeight() - _viewportDifference;
}

UI_TransactionView* UI_TransactionsView::GetElement(int index) {
    UI_TransactionView* row = _transactionsPool.Get();
    // Must come before SetIndex, which reads the payout through it.
    row->_parentView = this;
    // Rows go downwards from the top, so y is negative: with a top padding of 10 and a height of
    // 100, index 2 sits at -210.
    row->Object().Rect().anchoredPosition = {0, -(_topPadding + _elementHeight * static_cast<float>(index))};
    row->SetIndex(index);
    return row;
}

void UI_TransactionsView::ReleaseElement(UI_TransactionView* element) {
    element->Object().Rect().anchoredPosition = {kParked, kParked};
    _transactionsPool.Release(element);
}

bool UI_TransactionsView::IsIndexValid(int index) {
    // No list shows no rows (rather than rows of nothing).
    return _virtualList && index >= 0 && index < static_cast<int>(_virtualList->size());
}

}  // namespace trelvik
