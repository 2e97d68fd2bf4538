#include "app/ui/lists/UI_BulletPointBase.h"

#include "engine/ui/RectUtility.h"

namespace trelvik {

void UI_BulletPointBase::SetData(BulletPointData data) {
    auto* text = _txt.Get();
    if (text) {
        text->text = data.Text;
        text->color = data.TextColor;
        text->fontSize = static_cast<float>(data.FontSize);
    }
    if (auto* content = _content.Get()) {
        content->spacing = data.Spacing;
        content->padding.left = static_cast<float>(static_cast<int>(data.Spacing));
    }
    // The text takes the row's width right of where it starts.
    if (auto* own = _rectTransform.Get(); own && text) {
        auto& textNode = text->Object();
        float width = engine::RectUtility::Size(*own).x - textNode.Rect().anchoredPosition.x;
        engine::RectUtility::SetSizeWithCurrentAnchors(textNode, engine::Axis::Horizontal, width);
    }
}

}  // namespace trelvik
