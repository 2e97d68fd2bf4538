/*
 * Keeps the screen reference and the active flag. The flag is set before UpdateView runs, so a
 * derived view already reads IsActive as true.
 */
#include "app/ui/elements/TextElementBehaviour.h"

#include "app/ui/behaviours/UIBehaviour.h"

namespace trelvik {

void TextElementBehaviour::SetUIBehaviour(UIBehaviour* behaviour) {
    _uiBehaviour = engine::RefTo(behaviour);
}

void TextElementBehaviour::Activate() {
    _isActive = true;
    UpdateView();
}

void TextElementBehaviour::Deactivate() {
    _isActive = false;
}

}  // namespace trelvik
