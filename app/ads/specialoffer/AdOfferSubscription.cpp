/*
 * Ties a view to one service instance by comparing pointers: Follow may be called repeatedly and
 * connects only when the instance differs from the remembered one.
 */
#include "app/ads/specialoffer/AdOfferSubscription.h"

#include "app/ads/specialoffer/AdSpecialOfferService.h"

namespace trelvik {

bool AdOfferSubscription::Follow() {
    auto* offer = AdSpecialOfferService::Instance();
    if (_service && offer == _service) return false;
    Reset();
    if (!offer) return false;
    _service = offer;
    _connect(*offer, _subscriptions);
    return true;
}

void AdOfferSubscription::Reset() {
    _subscriptions.clear();
    _service = nullptr;
}

}  // namespace trelvik
