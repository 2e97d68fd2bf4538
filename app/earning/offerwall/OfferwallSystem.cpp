/*
 * Builds the configured offer-wall providers and carries completed offers from the server's status
 * answer to the moment they are cleared. An offer enters the stored list by one of two paths:
 * ReservePendingOfferCoins holds its coins back and then stores it, while OnStatusRefreshed stores
 * it without touching the ledger. An offer that is already stored is not reserved, so the
 * reservation has to see an answer before the status handler does. Clearing an offer removes it
 * from the list and gives back what the ledger still holds for it. The list is saved after each
 * change; the ledger lives in memory only.
 */
#include "app/earning/offerwall/OfferwallSystem.h"

#include <algorithm>
#include <set>
#include <utility>

#include "app/backend/EnvironmentUtils.h"
#include "app/backend/Server.h"
#include "app/backend/UserIdentificationSystem.h"
#include "app/balance/BackendCoinsDetector.h"
#include "app/balance/BalanceService.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"

namespace trelvik {

namespace {

// Null means no server, no answer yet or an answer without the list; an empty list is not null.
// The pointer leads into the server's data, so callers use it at once and do not keep it.
const std::vector<CompletedOfferData>* StatusOffers() {
    auto* server = Server::Instance();
    if (!server) return nullptr;
    const auto& status = server->ResponseCheckStatus();
    if (!status || !status->completed_offers) return nullptr;
    return &*status->completed_offers;
}

// Compares ids only: a record with the same id but other coins counts as already held.
bool Holds(const std::vector<CompletedOfferData>& offers, std::int32_t id) {
    return std::any_of(offers.begin(), offers.end(), [id](const CompletedOfferData& o) { return o.id == id; });
}

}  // namespace

void OfferwallSystem::Initialize() {
    // A second call rebuilds from scratch.
    DisposeProviders();
    _dataChanged.Reset();
    // Stays false on the early returns below, yet stored offers are already loaded and status
    // answers already handled by then.
    _inUse = false;
    _isInitialized = true;

    _stored = std::make_unique<StoredOfferwallCompletedOffer>(kStoredKey);
    try {
        _stored->Load({});
    } catch (const std::exception& e) {
        TrelvikLogger::Exception(e, LogSeverity::Error, "while loading the stored completed offers");
        // Unreadable storage counts as no stored offers, and the start-up goes on.
        _stored->SetValue({});
    }
    // Must be set before OnStatusRefreshed, which uses the list without testing for it.
    _completedOffers = _stored->Value();

    // Takes in an answer that arrived before the subscription below existed.
    OnStatusRefreshed();
    if (auto* server = Server::Instance())
        _dataChanged = server->OnDataChanged.SubscribeScoped([this] { OnStatusRefreshed(); });

    auto* config = TR_RemoteConfigSystem::Instance();
    if (!config || !config->offerwall_config.value) return;
    const OfferwallConfigItem& item = *config->offerwall_config.value;
    if (item.offerwall_providers.empty()) return;

    const std::string& environmentKey = EnvironmentUtils::EnvironmentKey();
    auto* identity = UserIdentificationSystem::Instance();
    const std::string userId = identity ? identity->TrelvikUserIdText() : std::string();
    for (const auto& provider : item.offerwall_providers) {
        const std::string& id = provider.provider_id;
        // Tested before building, so a repeated id does not create and connect a second provider.
        if (_providers.count(id)) {
            TrelvikLogger::Log([id] { return "Offerwall provider with id " + id + " is listed twice; the first is used"; },
                               LogSeverity::Warning);
            continue;
        }
        const std::string token = item.GetAppToken(id, environmentKey);
        if (id == "prodege") {
            auto built = std::make_unique<ProdegeOfferwallProvider>();
            built->Init(provider, token, userId);
            _providers.emplace(id, std::move(built));
        } else if (id == "tapjoy") {
            auto built = std::make_unique<TapjoyOfferwallProvider>(*this, _offerwallLoading);
            built->Init(provider, token, userId);
            _providers.emplace(id, std::move(built));
        } else {
            TrelvikLogger::Log([id] { return "Offerwall provider with id " + id + " is not supported"; });
        }
    }
    _inUse = true;
}

void OfferwallSystem::ShowOfferwall(const std::string& offerwallId) {
    auto found = _providers.find(offerwallId);
    if (found == _providers.end()) {
        TrelvikLogger::Log([offerwallId] { return "Offerwall provider with id " + offerwallId + " not found"; },
                           LogSeverity::Error);
        return;
    }
    found->second->ShowOfferwall();
    // Reached only for a known provider, so an unknown id records no event.
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogEvent("offerwall_open", "provider", offerwallId);
}

std::optional<std::string> OfferwallSystem::GetNotificationIconLink(const std::string& providerId) const {
    if (auto* provider = Provider(providerId)) return provider->GetNotificationIconLink();
    return std::nullopt;
}

IOfferwallProvider* OfferwallSystem::Provider(const std::string& providerId) const {
    auto found = _providers.find(providerId);
    return found == _providers.end() ? nullptr : found->second.get();
}

// Only adds: an offer that later answers no longer list stays until it is cleared, and the first
// record stored for an id is kept. The test runs against the growing list, so an id repeated
// within one answer is stored once.
void OfferwallSystem::OnStatusRefreshed() {
    const auto* offers = StatusOffers();
    if (!offers || !_stored) return;
    auto& stored = *_completedOffers;
    for (const auto& offer : *offers)
        if (!Holds(stored, offer.id)) stored.push_back(offer);
    Save();
}

// Reserves the coins of new offers, less what has already been animated. For offers of 300 and 200
// with 350 animated, the first takes 300 and leaves 50, the second takes those 50, the ledger gets
// 0 and 150, and 150 is reserved.
void OfferwallSystem::ReservePendingOfferCoins() {
    const auto* offers = StatusOffers();
    if (!offers) return;
    // Each id counts once: an offer already stored (shown later with its own
    // coins) or already in the ledger is not reserved again, whether the
    // status handler has run since or not.
    std::set<std::int32_t> seen;
    // Summed in 64 bits, as several 32-bit amounts can exceed the range; the request to the
    // detector is capped at INT32_MAX.
    std::int64_t sum = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> fresh;
    for (const auto& offer : *offers) {
        if (!seen.insert(offer.id).second) continue;
        if (_ledger.count(offer.id)) continue;
        if (_completedOffers && Holds(*_completedOffers, offer.id)) continue;
        // An offer without positive coins gets no ledger entry; OnStatusRefreshed still stores it.
        if (offer.coins <= 0) continue;
        fresh.emplace_back(offer.id, offer.coins);
        sum += offer.coins;
    }
    if (sum <= 0) return;
    // What the detector already flew as the backend's coins is not held back.
    int preAnimated = 0;
    if (auto* detector = BackendCoinsDetector::Instance())
        preAnimated = detector->ConsumePreAnimatedOfferwallCoins(static_cast<int>(std::min<std::int64_t>(sum, INT32_MAX)));
    std::int32_t reserved = 0;
    for (auto& [id, coins] : fresh) {
        const std::int32_t flown = std::min(coins, preAnimated);
        preAnimated -= flown;
        // Written even when nothing is left to hold, because the entry also marks the offer as
        // handled.
        _ledger[id] = coins - flown;
        reserved += coins - flown;
    }
    // Stored at once, so that a status answer outside a full refresh (which
    // runs no status handler) cannot get its offers reserved a second time.
    if (_completedOffers) {
        for (const auto& offer : *offers)
            if (_ledger.count(offer.id) && !Holds(*_completedOffers, offer.id)) _completedOffers->push_back(offer);
        Save();
    }
    // Tested only after storing: offers whose coins were all animated must still be kept for
    // display.
    if (reserved <= 0) return;
    if (auto* balance = BalanceService::Instance()) balance->ReserveCoins(reserved);
}

// The amount is taken before the entry is erased. Coins that were already taken to be flown in
// read as 0 here and are not released a second time.
void OfferwallSystem::ReleaseUnflown(std::int32_t id) {
    const std::int32_t coins = TakeReservedCoins(id);
    _ledger.erase(id);
    if (coins <= 0) return;
    if (auto* balance = BalanceService::Instance()) balance->ReleaseCoins(coins);
}

// A result of 0 covers both an unknown offer and one whose coins were already taken.
std::int32_t OfferwallSystem::ReservedCoinsOf(std::int32_t id) const {
    auto found = _ledger.find(id);
    return found == _ledger.end() ? 0 : found->second;
}

std::int32_t OfferwallSystem::TakeReservedCoins(std::int32_t id) {
    auto found = _ledger.find(id);
    if (found == _ledger.end()) return 0;
    const std::int32_t coins = found->second;
    // The entry stays at 0 while the offer is stored, so a repeated answer
    // reserves nothing; it goes once the offer is cleared.
    found->second = 0;
    return coins;
}

// The id is passed by value, so it stays valid when it was read from the very record erased here.
void OfferwallSystem::ClearCompletedOffer(std::int32_t id) {
    if (!_completedOffers) return;
    auto& stored = *_completedOffers;
    auto found = std::find_if(stored.begin(), stored.end(), [id](const CompletedOfferData& o) { return o.id == id; });
    if (found == stored.end()) return;
    stored.erase(found);
    // The coins belong to the id, not to a single record, so they are released only when no record
    // with that id remains.
    if (!Holds(stored, id)) ReleaseUnflown(id);
    Save();
}

void OfferwallSystem::ClearCompletedOffers() {
    if (!_completedOffers) return;
    // Runs before the list is emptied, since the ids come from it. A repeated id releases nothing
    // the second time, as its entry is gone.
    for (const auto& offer : *_completedOffers) ReleaseUnflown(offer.id);
    _completedOffers->clear();
    Save();
}

void OfferwallSystem::Save() {
    if (!_stored || !_completedOffers) return;
    _stored->SetValue(*_completedOffers);
}

void OfferwallSystem::DisposeProviders() {
    for (auto& [id, provider] : _providers) provider->Dispose();
    _providers.clear();
}

void OfferwallSystem::OnDestroy() {
    // Dropped first, so that no status answer is handled while the providers are being torn down.
    _dataChanged.Reset();
    DisposeProviders();
    Singleton::OnDestroy();
}

}  // namespace trelvik
