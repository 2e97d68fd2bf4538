/*
 * Turns a credit made by the backend into coins for the reward queue. ClaimReward notes the
 * current balance and leaves a Claim hanging on two closures, a listener for balance updates and a
 * timeout; whichever succeeds first ends it through End. OnBalanceUpdated measures the growth
 * since the claim and passes it to PendingRewardsQueue. The waiting claims share _growthTaken,
 * which keeps one credit from being counted twice, and _waiting, from which the pending ad mark is
 * summed again on changes.
 */
#include "app/balance/RewardClaimHandler.h"

#include <algorithm>

#include "app/ads/AdContainerView.h"
#include "app/balance/BalanceService.h"
#include "app/balance/PendingRewardsQueue.h"
#include "app/backend/Server.h"
#include "app/core/logging/ChannelLoggers.h"
#include "engine/scene/World.h"

namespace trelvik {

// Once ClaimReward has returned, the listener and the timeout closure own the claim, while
// _waiting holds just a weak pointer. When both closures are gone, the claim is destroyed.
struct RewardClaimHandler::Claim {
    int balanceBeforeClaim = 0;
    int expectedAmount = 0;
    engine::RoutineHandle timeout;
    engine::ScopedSubscription onBalanceUpdated;
    AnimationControllerRef source;
    RewardSource sourceType = RewardSource::Ads;
    std::string metadata;
    bool trackAsPendingAd = false;
    // _growthTaken when the claim was made.
    std::int64_t takenBefore = 0;
    engine::Ref<Server> server;
    bool ended = false;

    bool MarksPendingAd() const { return trackAsPendingAd && sourceType == RewardSource::Ads; }

    // A claim that goes with its backend client (a scene reload) takes its
    // part of the pending ad mark with it.
    ~Claim() {
        // The weak pointers to this claim have already expired here, so the new sum leaves it out.
        // A claim that went through End has had its mark updated there.
        if (!ended && MarksPendingAd()) UpdatePendingAdMark();
    }
};

void RewardClaimHandler::ClaimReward(int expectedAmount, IAnimationController* source, RewardSource sourceType,
                                     std::string metadata, bool trackAsPendingAd) {
    if (expectedAmount <= 0 || !source) return;
    auto* server = Server::Instance();
    if (!server) {
        // Nothing would ever answer it, and a mark set now would stay for
        // the rest of the run; the coins come with the next balance answer.
        TrelvikLogger::Log([expectedAmount] {
            return "[RewardClaimHandler] no backend client: the claim of " + std::to_string(expectedAmount) +
                   " coins is left to the next balance answer";
        }, LogSeverity::Warning);
        return;
    }
    auto* balance = BalanceService::Instance();
    auto claim = std::make_shared<Claim>();
    claim->balanceBeforeClaim = balance ? balance->Total() : 0;
    claim->expectedAmount = expectedAmount;
    claim->source = AnimationControllerRef(source);
    claim->sourceType = sourceType;
    claim->metadata = std::move(metadata);
    claim->trackAsPendingAd = trackAsPendingAd;
    claim->takenBefore = _growthTaken;
    claim->server = engine::RefTo(server);
    // expired() is tested first, so lock() is dereferenced for a living claim only.
    std::erase_if(_waiting, [](const std::weak_ptr<Claim>& c) { return c.expired() || c.lock()->ended; });
    _waiting.push_back(claim);
    // Comes after push_back, because the mark is summed from _waiting and would miss this claim
    // otherwise.
    if (claim->MarksPendingAd()) UpdatePendingAdMark();

    claim->onBalanceUpdated = server->OnBalanceUpdate.SubscribeScoped([claim] { OnBalanceUpdated(claim); });
    claim->timeout = server->GetWorld().Routines().Delay(
        ClaimTimeoutSeconds,
        [claim] {
            if (claim->ended) return;
            // The delay has fired, so its handle is dropped before the claim ends.
            claim->timeout = {};
            TrelvikLogger::Log([claim] {
                return "[RewardClaimHandler] no growth within 15 s for " + std::to_string(claim->expectedAmount) +
                       " coins (" + claim->metadata + ")";
            });
            End(claim);
        },
        server);
}

void RewardClaimHandler::OnBalanceUpdated(const std::shared_ptr<Claim>& claim) {
    if (claim->ended) return;
    auto* balance = BalanceService::Instance();
    std::int64_t total = balance ? balance->Total() : 0;
    std::int64_t takenByOthers = _growthTaken - claim->takenBefore;
    // Two claims made at a balance of 100 expect 50 and 30, and the balance becomes 180. The first
    // sees a growth of 80 and takes 50; the second sees 80 - 50 = 30 and takes 30. The 64-bit sums
    // keep the subtraction from overflowing.
    std::int64_t growth = total - claim->balanceBeforeClaim - takenByOthers;
    // A partial credit settles the claim: with 50 expected and a growth of 30, 30 coins are passed
    // on and the claim does not wait for the other 20.
    int amount = static_cast<int>(std::min<std::int64_t>(claim->expectedAmount, std::max<std::int64_t>(0, growth)));
    if (amount < 1) return;  // no growth yet, or a decrease: keep waiting

    // Booked before the queue is called, so a claim checked during or after that call already
    // finds these coins taken.
    _growthTaken += amount;
    if (auto* server = claim->server.Get(); server && claim->timeout.IsValid())
        server->GetWorld().Routines().Kill(claim->timeout);
    claim->timeout = {};
    if (auto* queue = PendingRewardsQueue::Instance())
        queue->RequestReward(amount, claim->source.Get(), claim->sourceType, claim->metadata, claim->balanceBeforeClaim);
    // Ends after the request, so the pending ad mark still covers these coins while the queue
    // takes them over.
    End(claim);
}

void RewardClaimHandler::End(const std::shared_ptr<Claim>& claim) {
    if (claim->ended) return;
    // Set before the mark is updated, since PendingAdAmount skips ended claims and must no longer
    // count this one.
    claim->ended = true;
    // The listener that runs this call stays alive until it returns.
    claim->onBalanceUpdated.Reset();
    if (claim->MarksPendingAd()) UpdatePendingAdMark();
}

void RewardClaimHandler::UpdatePendingAdMark() {
    int pending = PendingAdAmount();
    if (pending > 0)
        AdContainerView::SetPendingAdReward(pending);
    else
        AdContainerView::ClearPendingAdReward();
}

int RewardClaimHandler::WaitingClaims() {
    int waiting = 0;
    // A claim whose backend client is gone no longer counts, even if something still holds the
    // claim itself.
    for (const auto& weak : _waiting)
        if (auto claim = weak.lock(); claim && !claim->ended && claim->server) ++waiting;
    return waiting;
}

int RewardClaimHandler::PendingAdAmount() {
    std::int64_t sum = 0;
    for (const auto& weak : _waiting)
        if (auto claim = weak.lock(); claim && !claim->ended && claim->server && claim->MarksPendingAd())
            sum += claim->expectedAmount;
    // Summed in 64 bits and capped, so several large claims cannot wrap into a negative mark.
    return static_cast<int>(std::min<std::int64_t>(sum, INT32_MAX));
}

}  // namespace trelvik
