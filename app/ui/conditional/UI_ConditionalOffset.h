#pragma once

#include "app/ui/conditional/UI_BaseConditionalUI.h"
#include "engine/scene/SceneObject.h"

namespace trelvik {

// While all pairs match, insets the chosen edges of its rectangle from its
// anchors: _left and _bottom from the lower-left corner, _right and _top
// (positive numbers) from the upper-right one. Edges not chosen keep their
// values; when not all pairs match nothing changes.
class UI_ConditionalOffset : public UI_BaseConditionalUI<engine::SceneObject> {
public:
    // ---- designer data
    bool _applyTop = false;
    float _top = 0;
    bool _applyBottom = false;
    float _bottom = 0;
    bool _applyLeft = false;
    float _left = 0;
    bool _applyRight = false;
    float _right = 0;

    void UpdateView() override;
};

}  // namespace trelvik
