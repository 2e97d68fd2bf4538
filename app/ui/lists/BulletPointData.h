#pragma once

#include <string>

#include "app/ui/lists/UI_GenericListItemData.h"
#include "engine/ui/Color.h"

namespace trelvik {

// One bullet point of a bullet list.
struct BulletPointData : UI_GenericListItemData {
    std::string Text;
    float Spacing = 0;
    engine::Color TextColor = engine::Color::White();
    engine::Color BulletPointColor = engine::Color::White();
    int FontSize = 0;
};

}  // namespace trelvik
