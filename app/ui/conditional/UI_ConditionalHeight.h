#pragma once

#include "app/ui/conditional/UI_BaseConditionalUI.h"
#include "engine/scene/SceneObject.h"

namespace trelvik {

// Sets its rectangle's height (width unchanged): to _heightWhenTrue when all
// pairs match and _isTrueEnabled, to _heightWhenFalse when they do not and
// _isFalseEnabled; otherwise leaves it.
class UI_ConditionalHeight : public UI_BaseConditionalUI<engine::SceneObject> {
public:
    // ---- designer data
    bool _isTrueEnabled = false;
    float _heightWhenTrue = 0;
    bool _isFalseEnabled = false;
    float _heightWhenFalse = 0;

    void UpdateView() override;
};

}  // namespace trelvik
