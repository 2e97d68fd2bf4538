/*
 * Lays the tab pages out in a row by polling the content's width every frame and repositioning
 * them when it differs. At a width of 1080 the pages stand at 0, 1080 and 2160.
 */
#include "app/earning/referral/ReferralPageTabList.h"

#include "engine/ui/RectUtility.h"

namespace trelvik {

void ReferralPageTab::SetData(const ReferralPageData& data) {
    engine::Node* rect = _rect.Get();
    if (!rect) return;
    rect->Rect().sizeDelta.x = data.Width;
    rect->Rect().anchoredPosition.x = data.Width * static_cast<float>(data.Order);
}

void ReferralPageTabList::Update() {
    engine::Node* content = _content.Get();
    if (!content) return;
    const float width = engine::RectUtility::Size(*content).x;
    // The stored width starts at -1, so the first measured width triggers a layout.
    if (width == _lastWidth) return;
    for (std::size_t i = 0; i < _tabs.size(); ++i) {
        if (auto* tab = _tabs[i].Get()) {
            ReferralPageData data;
            data.Width = width;
            data.Order = static_cast<int>(i);
            tab->SetData(data);
        }
    }
    _lastWidth = width;
}

}  // namespace trelvik
