#pragma once

#include <memory>

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/core/lifecycle/ObjectReference.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace trelvik {

// Lets data assets reach a scene object: while this component lives, the
// shared reference asset points at the target.
class SceneObjectTargetReferenceSetter : public ComplexComponent {
public:
    // ---- designer data
    std::shared_ptr<ObjectReference<engine::SceneObject>> _reference;
    engine::Ref<engine::SceneObject> _target;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace trelvik
