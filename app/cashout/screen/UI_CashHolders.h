#pragma once

#include "app/ui/elements/ComponentGetter.h"
#include "app/ui/widgets/UI_Shake.h"
#include "engine/events/Event.h"

namespace trelvik {

// A display of the user's cash or coins that shakes when the user taps
// something the balance cannot pay. Every holder listens while its object is
// enabled and plays its shake when its own object is active.
template <typename Tag>
class UI_BalanceHolder : public ComponentGetter<UI_Shake> {
public:
    // Shakes every active holder of this kind.
    static void ShakeCoins() { Shakes().Raise(); }
    static engine::Event<>& Shakes() {
        static engine::Event<> event;
        return event;
    }

protected:
    void OnEnable() override {
        _subscription = Shakes().SubscribeScoped([this] {
            if (!Object().ActiveInHierarchy()) return;
            if (auto* shake = Component()) shake->Shake();
        });
    }
    void OnDisable() override { _subscription = {}; }

private:
    engine::ScopedSubscription _subscription;
};

struct CashHolderTag {};
struct CoinsHolderTag {};

// The cash display: raised by a cash tile the cash value does not reach.
class UI_CashHolder : public UI_BalanceHolder<CashHolderTag> {
public:
    static engine::Event<>& OnShakeCash() { return Shakes(); }
};

// The coins display: raised by a voucher the coins cannot pay.
class UI_CoinsHolder : public UI_BalanceHolder<CoinsHolderTag> {
public:
    static engine::Event<>& OnShakeCoins() { return Shakes(); }
};

}  // namespace trelvik
