#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/lifecycle/Singleton.h"
#include "app/core/storage/StoredItems.h"
#include "app/earning/offerwall/OfferwallProviders.h"
#include "app/records/backend/CompletedOfferData.h"
#include "engine/events/Event.h"

namespace trelvik {

class UIStateBase;

// The stored completed offers: seen in a status answer, not yet shown.
class StoredOfferwallCompletedOffer : public UnencryptedStoredJson<std::vector<CompletedOfferData>> {
public:
    using UnencryptedStoredJson::UnencryptedStoredJson;
};

// The offer walls of "offerwall_config", one provider per id ("prodege",
// "tapjoy"), and the completed offers the backend reports until the user has
// seen them. Their coins are held back from the displayed balance in a small
// ledger (offer id to coins reserved), so that each offer is reserved once
// and released once, whatever other features reserve.
class OfferwallSystem : public Singleton<OfferwallSystem> {
public:
    static constexpr const char* kStoredKey = "storedOfferwallCompletedOffer";

    // ---- designer data
    UIStateBase* _offerwallLoading = nullptr;  // the loading popup of the offer-wall kit

    // Called for every balance answer before the backend coins detector's
    // pre-reserve: reserves the coins of the status answer's offers not yet
    // stored or reserved.
    virtual void ReservePendingOfferCoins();
    // Called by the start-up once the payout list has arrived; again rebuilds.
    virtual void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    bool InUse() const { return _inUse; }

    // Opens the wall of a provider and records "offerwall_open".
    void ShowOfferwall(const std::string& offerwallId);
    bool SupportsProvider(const std::string& providerId) const { return _providers.count(providerId) > 0; }
    // The provider's notification picture, none for an unknown id.
    std::optional<std::string> GetNotificationIconLink(const std::string& providerId) const;
    IOfferwallProvider* Provider(const std::string& providerId) const;

    // The stored offers (none before initialisation). Do not keep the
    // reference across a wait.
    virtual const std::optional<std::vector<CompletedOfferData>>& GetCompletedOffers() const { return _completedOffers; }
    // Clearing an offer releases the coins still held for it.
    void ClearCompletedOffer(std::int32_t id);
    void ClearCompletedOffers();

    // The coins the ledger holds for an offer (0 when none).
    std::int32_t ReservedCoinsOf(std::int32_t id) const;
    // Takes an offer's coins out of the ledger and returns them; the caller
    // flies them in or releases them.
    std::int32_t TakeReservedCoins(std::int32_t id);

    // The status handler: stores the answer's offers not yet stored.
    void OnStatusRefreshed();

protected:
    void OnDestroy() override;

    std::optional<std::vector<CompletedOfferData>> _completedOffers;

private:
    void DisposeProviders();
    void ReleaseUnflown(std::int32_t id);
    void Save();

    bool _isInitialized = false;
    bool _inUse = false;
    std::unique_ptr<StoredOfferwallCompletedOffer> _stored;
    std::map<std::string, std::unique_ptr<IOfferwallProvider>> _providers;
    std::map<std::int32_t, std::int32_t> _ledger;
    engine::ScopedSubscription _dataChanged;
};

}  // namespace trelvik
