#pragma once

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace trelvik {

// A label naming the backend environment the app talks to, for testers: on
// the production backend it is invisible (its canvas group's alpha 0).
class UI_StagingEnvironmentContainer : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<engine::Text> _text;

    void Activate() override;
};

}  // namespace trelvik
