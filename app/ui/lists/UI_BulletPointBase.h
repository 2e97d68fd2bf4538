#pragma once

#include "app/ui/lists/BulletPointData.h"
#include "app/ui/lists/UI_GenericListItem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace trelvik {

// One bullet point: its text beside the bullet, indented by the spacing.
class UI_BulletPointBase : public UI_GenericListItem<BulletPointData> {
public:
    // ---- designer data
    engine::Ref<engine::SceneObject> _rectTransform;
    engine::Ref<engine::Text> _txt;
    engine::Ref<engine::HorizontalLayoutGroup> _content;

    void SetData(BulletPointData data) override;
};

}  // namespace trelvik
