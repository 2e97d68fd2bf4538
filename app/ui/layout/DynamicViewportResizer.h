#pragma once

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Node.h"

namespace trelvik {

// Fits a scroll viewport's height to short content: one frame after its
// screen opens (once the content is laid out), the viewport takes the
// content's height when the content is lower than defaultSize, else
// defaultSize.
class DynamicViewportResizer : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<engine::Node> contentRectTransform;
    engine::Ref<engine::Node> viewportRectTransform;
    float defaultSize = 0;

    void Activate() override;
    void UpdateSize();

private:
    engine::Routine UpdateSizeNextFrame();
};

}  // namespace trelvik
