#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Node.h"
#include "engine/ui/Geometry.h"

namespace trelvik {

// The home screen's offer-wall section. Only what the coin economy asks of
// it is here yet: whether it is shown, and where its coins fly from.
class TapjoyOfferwallSection : public ComplexComponent {
public:
    // The live section, or null.
    static inline TapjoyOfferwallSection* Instance = nullptr;

    // ---- designer data
    engine::Ref<engine::Node> _container;   // the whole section
    engine::Ref<engine::Node> _coinsAnimationTarget; // where its coins start

    // Its container exists and is switched on.
    bool IsActivated() const;
    // The coin rectangle when it is shown wholly inside the screen; else the
    // active counter's source; else the zero vector.
    engine::Vector3 GetSourcePosition() const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace trelvik
