#pragma once

#include <vector>

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/records/ui/UI_GenericListItemData.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Node.h"

namespace trelvik {

// One tab page's place in the sliding content.
struct ReferralPageData : UI_GenericListItemData {
    float Width = 0;
};

// A tab page of the referral page.
class ReferralPageTab : public ComplexComponent {
public:
    // ---- designer data
    engine::Ref<engine::Node> _rect;

    // Sizes the page to the width and places it at x = width times its order.
    void SetData(const ReferralPageData& data);
};

// The referral page's tab pages side by side: whenever the width of the
// content changes, every page takes that width and page i stands at
// x = width times i.
class ReferralPageTabList : public ComplexComponent {
public:
    // ---- designer data: the pages in order, and the rect whose width they take
    std::vector<engine::Ref<ReferralPageTab>> _tabs;
    engine::Ref<engine::Node> _content;

    float LastWidth() const { return _lastWidth; }

protected:
    void Update() override;

private:
    float _lastWidth = -1;
};

}  // namespace trelvik
