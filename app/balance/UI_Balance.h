#pragma once

#include <cstdint>

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace trelvik {

// The coin counter, and the place flying coins land. It is switched on with
// the screen that holds it; only one is active at a time: the last one
// switched on. It follows the balance service: every step
// of a count-up is written at once; a change of the displayed balance only
// when nothing is animating, so a count-up is never overwritten.
class UI_Balance : public UIBehaviourComponent {
public:
    // The counter switched on now, or null.
    static inline UI_Balance* Active = nullptr;

    // ---- designer data
    engine::Ref<engine::Node> _targetPosition;  // where flying coins land
    engine::Ref<engine::Node> _sourcePosition;  // where coins start when no other source shows
    engine::Ref<engine::Text> _balanceText;

    void Activate() override;
    void Deactivate() override;
    // The landing point in world space; the zero vector without a target.
    virtual engine::Vector3 GetDestinationPosition() const;

    engine::Node* SourcePosition() const { return _sourcePosition.Get(); }
    engine::Node* TargetPosition() const { return _targetPosition.Get(); }

    // Turns coins already in the air towards this counter.
    void RedirectInFlightCoins();

protected:
    void OnDestroy() override;

private:
    void OnDisplayedBalanceChanged(std::int32_t newDisplayedBalance);
    void OnAnimatedValueChanged(std::int32_t animatedValue);
    void Show(std::int32_t value);

    engine::ScopedSubscription _displayedChanged;
    engine::ScopedSubscription _animatedChanged;
};

}  // namespace trelvik
