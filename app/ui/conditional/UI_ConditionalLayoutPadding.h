#pragma once

#include "app/ui/conditional/UI_BaseConditionalUI.h"
#include "engine/ui/LayoutGroup.h"

namespace trelvik {

// Replaces its layout group's padding: with _paddingWhenTrue when all pairs
// match and _isTrueEnabled, with _paddingWhenFalse when they do not and
// _isFalseEnabled; otherwise leaves it.
class UI_ConditionalLayoutPadding : public UI_BaseConditionalUI<engine::LayoutGroup> {
public:
    // ---- designer data
    bool _isTrueEnabled = false;
    engine::RectOffset _paddingWhenTrue;
    bool _isFalseEnabled = false;
    engine::RectOffset _paddingWhenFalse;

    void UpdateView() override;
};

}  // namespace trelvik
