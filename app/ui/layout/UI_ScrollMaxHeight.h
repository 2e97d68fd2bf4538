#pragma once

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"

namespace trelvik {

// Sits on a scroll view and gives it the preferred height of its content, up
// to _maxHeight: the scroll view grows with its content, then scrolls. While
// its screen is open it follows the content each frame; changes of 0.1 or
// less are ignored. It tells the layout only the preferred height.
class UI_ScrollMaxHeight : public UIBehaviourComponent, public engine::ILayoutElement {
public:
    // ---- designer data
    float _maxHeight = 0;

    float PreferredHeight() const override { return _preferredHeight; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::ScrollRect> _scrollRect;
    float _preferredHeight = 0;
};

}  // namespace trelvik
