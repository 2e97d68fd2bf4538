#pragma once

#include <vector>

#include "app/cashout/history/PayoutStates.h"
#include "app/core/lifecycle/Singleton.h"
#include "app/records/backend/Response_Payout.h"
#include "app/ui/states/IAwaitableMessage.h"
#include "engine/events/Event.h"

namespace trelvik {

// Tells the user how a pending payout ended, once: it keeps the payout list
// as the user was last told about it (first the stored list, then the list
// of each run) and compares it with the current one. A run looks at the
// first payout that was pending and is still in the current list: turned
// "success", the congratulations popup and then the Trustpilot prompt;
// turned "failed" with an explained error, the fail popup. Then the snapshot
// becomes the current list. So a run shows at most one message, and a second
// payout that settled at the same time is not announced: it is no longer
// pending in the new snapshot. That is intended.
class UI_TransactionMessagesController : public Singleton<UI_TransactionMessagesController>,
                                         public IAwaitableMessage {
public:
    // ---- designer data
    UIPayoutPopupState* _congratulationsPopup = nullptr;
    UITransactionFailPopup* _transactionFailPopup = nullptr;

    engine::Routine ShowMessage() override;

    const std::vector<Response_Payout>& LastCheckedPayouts() const { return _lastCheckedPayouts; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void TakeFirstSnapshot();
    engine::Routine ShowFailed(Response_Payout payout);
    engine::Routine ShowCongratulations(Response_Payout payout);

    std::vector<Response_Payout> _lastCheckedPayouts;
    engine::ScopedSubscription _storageInitialized;
};

}  // namespace trelvik
