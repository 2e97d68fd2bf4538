#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/cashout/history/PendingPayoutsPoller.h"
#include "app/cashout/history/UI_TransactionView.h"
#include "app/cashout/history/UI_TransactionsController.h"
#include "app/core/utils/ComponentPool.h"
#include "app/ui/lists/VerticalRecyclerView.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace trelvik {

// The history's list: the payouts of the current filter as recycled rows,
// top padding, rows and bottom padding, or the empty text when the filter
// has none. While the screen is shown and the app has focus it polls the
// pending payouts until they settle (PendingPayoutsPoller). Without consent
// there is no list and no polling.
class UI_TransactionsView : public VerticalRecyclerView<UI_TransactionView> {
public:
    static constexpr int kPoolSize = 15;

    // ---- designer data
    ComponentPool<UI_TransactionView>::Template _rowTemplate;
    engine::Ref<engine::Text> _emptyText;
    int _numberOfRetries = 3;
    float _delayBetweenRetries = 2.0f;
    float _topPadding = 0;
    float _bottomPadding = 0;
    float _viewportDifference = 0;
    std::string _completedKey = "transactions_completed";
    std::string _inProgressKey = "transactions_in_progress";
    std::string _failedKey = "transactions_failed";
    engine::Ref<UI_TransactionsController> _transactionsController;
    // Asks for one payout's details; the backend client's request unless a
    // test sets another.
    PendingPayoutsPoller::Fetch _fetchPayout;

    void Activate() override;
    void Deactivate() override;

    // Builds the filtered list and shows it.
    void RefreshView();
    void StartPolling();
    void StopPolling();

    const std::optional<std::vector<Response_Payout>>& VirtualList() const { return _virtualList; }
    const Response_Payout* PayoutAt(int index) const;
    const PendingPayoutsPoller& Poller() const { return _poller; }
    // The filtered payouts: those of the filter's status, in the list's
    // order; none without consent or without a payout list.
    static std::optional<std::vector<Response_Payout>> Filtered(TransactionsFilter filter);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

    float CalculateContentHeight() override;
    float GetViewportHeight() override;
    UI_TransactionView* GetElement(int index) override;
    void ReleaseElement(UI_TransactionView* element) override;
    bool IsIndexValid(int index) override;

private:
    std::string FilterKey(TransactionsFilter filter) const;
    void UpdateEmptyText();
    bool OnBack() const;

    ComponentPool<UI_TransactionView> _transactionsPool;
    std::optional<std::vector<Response_Payout>> _virtualList;
    float _elementHeight = 0;
    bool _listShown = false;
    engine::ScopedSubscription _filterChanged;
    PendingPayoutsPoller _poller;
};

}  // namespace trelvik
