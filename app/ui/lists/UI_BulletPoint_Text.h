#pragma once

#include "app/ui/lists/UI_BulletPointBase.h"

namespace trelvik {

// A bullet point whose bullet is a glyph in a text of its own.
class UI_BulletPoint_Text : public UI_BulletPointBase {
public:
    // ---- designer data
    engine::Ref<engine::Text> _bulletPointIcon;

    void SetData(BulletPointData data) override;
};

}  // namespace trelvik
