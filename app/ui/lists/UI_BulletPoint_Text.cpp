#include "app/ui/lists/UI_BulletPoint_Text.h"

namespace trelvik {

void UI_BulletPoint_Text::SetData(BulletPointData data) {
    if (auto* icon = _bulletPointIcon.Get()) {
        icon->color = data.BulletPointColor;
        icon->fontSize = static_cast<float>(data.FontSize);
    }
    UI_BulletPointBase::SetData(std::move(data));
}

}  // namespace trelvik
