#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

namespace trelvik {

// Sits on a text and tells the layout the text's preferred size within
// limits: each limit applies only when its constrain switch is on (a minimum
// of 0 and no maximum otherwise); the minimum wins when the two cross.
// Without a text the preferred sizes are unset. The other sizes are its own
// properties (-1: unset).
class UI_TextConstrainPreferredSize : public ComplexComponent, public engine::ILayoutElement {
public:
    // ---- designer data
    int _priority = 1;
    bool _constrainMinWidth = false;
    bool _constrainMaxWidth = false;
    bool _constrainMinHeight = false;
    bool _constrainMaxHeight = false;
    float _minWidth = 0;
    float _maxWidth = 0;
    float _minHeight = 0;
    float _maxHeight = 0;

    float minWidth = -1;
    float flexibleWidth = -1;
    float minHeight = -1;
    float flexibleHeight = -1;

    float MinWidth() const override { return minWidth; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return flexibleWidth; }
    float MinHeight() const override { return minHeight; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return flexibleHeight; }
    int LayoutPriority() const override { return _priority; }

protected:
    void Awake() override;

private:
    static float Constrain(float size, bool constrainMin, float min, bool constrainMax, float max);

    engine::Ref<engine::Text> _text;
};

}  // namespace trelvik
