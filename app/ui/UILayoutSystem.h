#pragma once

#include <vector>

#include "app/core/lifecycle/Singleton.h"
#include "app/ui/UILayout.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// Swaps screen layouts between their old and new variants once per start-up.
// With the designer switch for new layouts off it is ready at once; with it
// on, each layout becomes the variant the remote configuration asks for
// ("voucher_payout" enabled: the new one), one frame per layout, and the
// start-up waits until it is ready.
class UILayoutSystem : public Singleton<UILayoutSystem> {
public:
    // ---- designer data
    bool _isNewLayoutActive = false;
    std::vector<UILayout> _layouts;

    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    // Whether the remote configuration asks for the new layouts.
    static bool WantsNewLayouts();

private:
    engine::Routine SelectLayouts();
    // An instance of the template under the parent, or at the root of this
    // system's scene without one; it is named like the template.
    engine::Node* Create(const UILayoutTemplate& layout, engine::Node* parent);

    bool _isInitialized = false;
};

}  // namespace trelvik
