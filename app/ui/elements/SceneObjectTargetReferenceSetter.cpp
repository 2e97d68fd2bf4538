/*
 * Points the shared reference asset at the target on Awake and empties it on destruction; an unset
 * asset is skipped.
 */
#include "app/ui/elements/SceneObjectTargetReferenceSetter.h"

namespace trelvik {

void SceneObjectTargetReferenceSetter::Awake() {
    ComplexComponent::Awake();
    if (_reference) _reference->SetReference(_target.Get());
}

void SceneObjectTargetReferenceSetter::OnDestroy() {
    ComplexComponent::OnDestroy();
    if (_reference) _reference->SetReference(nullptr);
}

}  // namespace trelvik
