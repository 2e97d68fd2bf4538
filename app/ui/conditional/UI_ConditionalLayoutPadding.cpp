#include "app/ui/conditional/UI_ConditionalLayoutPadding.h"

#include "engine/ui/LayoutRebuilder.h"

namespace trelvik {

void UI_ConditionalLayoutPadding::UpdateView() {
    auto* group = Component();
    if (!group) return;
    auto side = EnabledSide(_isTrueEnabled, _isFalseEnabled);
    if (!side) return;
    group->padding = *side ? _paddingWhenTrue : _paddingWhenFalse;
    // The padding is a plain field: the layout is told it changed.
    engine::LayoutRebuilder::MarkLayoutForRebuild(group->Object());
}

}  // namespace trelvik
