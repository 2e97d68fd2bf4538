/*
 * Puts a controller into its world's layout pass while enabled; disabling skips the removal when
 * no rebuilder is found.
 */
#include "engine/ui/LayoutController.h"

#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void LayoutController::OnEnable() { LayoutRebuilder::Of(GetWorld()).Register(*this); }

void LayoutController::OnDisable() {
    if (auto* rebuilder = GetWorld().FindService<LayoutRebuilder>()) rebuilder->Unregister(*this);
}

}  // namespace engine
