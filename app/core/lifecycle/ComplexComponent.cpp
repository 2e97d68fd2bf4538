/*
 * Passes the engine's creation and destruction callbacks on to the component's own IAwake side,
 * looked up at run time.
 */
#include "app/core/lifecycle/ComplexComponent.h"

#include "app/core/lifecycle/IAwake.h"

namespace trelvik {

void ComplexComponent::Awake() {
    if (auto* awake = dynamic_cast<IAwake*>(this)) awake->Awake(*this);
}

void ComplexComponent::OnDestroy() {
    if (auto* awake = dynamic_cast<IAwake*>(this)) awake->Destroy(*this);
}

}  // namespace trelvik
