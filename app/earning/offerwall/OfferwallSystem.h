#pragma once

#include <optional>
#include <vector>

#include "app/records/backend/CompletedOfferData.h"
#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// The offer walls. Only what the backend client calls is here yet; the
// offer-wall feature fills it in.
class OfferwallSystem : public Singleton<OfferwallSystem> {
public:
    // Stand-in: reserves nothing (the completed offers' coins are not counted
    // yet); called for every balance answer before the backend coins
    // detector's pre-reserve.
    virtual void ReservePendingOfferCoins() {}
    // Called by the start-up once the payout list has arrived.
    virtual void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }
    // The completed offers the feature has stored (and flown); none before it knows any.
    virtual const std::optional<std::vector<CompletedOfferData>>& GetCompletedOffers() const { return _completedOffers; }

private:
    bool _isInitialized = false;

protected:
    std::optional<std::vector<CompletedOfferData>> _completedOffers;
};

}  // namespace trelvik
