#include "app/backend/UI_StagingEnvironmentContainer.h"

#include "app/backend/EnvironmentUtils.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace trelvik {

void UI_StagingEnvironmentContainer::Activate() {
    UIBehaviourComponent::Activate();
    auto* group = Object().GetComponent<engine::CanvasGroup>();
    if (EnvironmentUtils::IsProduction()) {
        if (group) group->alpha = 0;
        return;
    }
    if (group) group->alpha = 1;
    if (auto* text = _text.Get()) text->text = EnvironmentUtils::EnvironmentKey();
}

}  // namespace trelvik
