#pragma once

#include <memory>

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/core/lifecycle/ObjectReference.h"

namespace trelvik {

// Publishes its own rectangle through a shared reference asset for as long as
// it lives, so code without a link to the object (a tutorial pointing at it)
// finds it. A listener of the asset that fails is logged, never passed on.
class RectTransformReferenceSetter : public ComplexComponent {
public:
    // ---- designer data
    std::shared_ptr<RectTransformReference> _rectTransformReference;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetReference(engine::SceneObject* target, const char* failure);
};

}  // namespace trelvik
