#pragma once

#include "engine/scene/Component.h"

namespace trelvik {

// Base of the app's scene components. When the component itself implements
// IAwake it is called on creation and destruction.
class ComplexComponent : public engine::Component {
protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace trelvik
