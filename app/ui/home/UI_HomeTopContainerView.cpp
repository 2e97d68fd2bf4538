/*
 * Builds one top bar on the first activation and moves the container as the home content scrolls.
 * ChosenTopBar picks the kind and CreateTopBar builds it under this node. While the component is
 * enabled, each scroll change calls UpdatePosition, which turns the content's offset into a height
 * through PinnedY.
 */
#include "app/ui/home/UI_HomeTopContainerView.h"

#include <algorithm>

#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/ui/banners/BannersSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/RectUtility.h"

namespace trelvik {

UI_HomeTopContainerView::TopBarKind UI_HomeTopContainerView::ChosenTopBar() {
    auto* config = TR_RemoteConfigSystem::Instance();
    // Vouchers are tested first, so they win when both settings are on; a missing configuration
    // falls back to the classic bar.
    if (!config) return TopBarKind::Classic;
    if (config->voucher_payout.value && config->voucher_payout.value->enabled) return TopBarKind::Vouchers;
    if (config->top_bar_ui_upgrade.value) return TopBarKind::Upgraded;
    return TopBarKind::Classic;
}

float UI_HomeTopContainerView::PinnedY(float contentOffsetTop, bool bannerVisible) {
    // With a banner, the first 130 units of offset are not countered: an offset of 100 gives 0 and
    // 200 gives -70. Without one, 200 gives -200.
    const float h = bannerVisible ? std::max(contentOffsetTop - kBannerScrollAllowance, 0.f) : contentOffsetTop;
    return -h;
}

void UI_HomeTopContainerView::Activate() {
    UIBehaviourComponent::Activate();
    if (_madeTopBar == TopBarKind::None) CreateTopBar();
}

void UI_HomeTopContainerView::CreateTopBar() {
    const TopBarKind kind = ChosenTopBar();
    const engine::Template& made = kind == TopBarKind::Vouchers   ? _vouchersTopBar
                                 : kind == TopBarKind::Upgraded ? _upgradedTopBar
                                                                : _classicTopBar;
    // Recorded even when the template is empty, so later activations do not try again and a later
    // configuration change does not swap the bar.
    _madeTopBar = kind;
    if (!made) return;
    engine::Node* bar = nullptr;
    engine::Node* container = &Object();
    GetWorld().Build([&] { bar = made(container); });
    _instantiatedTopContainer = bar ? bar->SelfRef() : engine::Ref<engine::Node>();
}

void UI_HomeTopContainerView::OnEnable() {
    UIBehaviourComponent::OnEnable();
    if (auto* scroll = _scrollRect.Get())
        _scrollChanged = scroll->onValueChanged.SubscribeScoped([this](engine::Vector2) { UpdatePosition(); });
}

void UI_HomeTopContainerView::OnDisable() {
    _scrollChanged.Reset();
    UIBehaviourComponent::OnDisable();
}

void UI_HomeTopContainerView::UpdatePosition() {
    auto* content = _scrolledContent.Get();
    if (!content) return;
    auto* banners = BannersSystem::Instance();
    const bool bannerVisible = banners && banners->BannerIsVisible();
    auto& self = static_cast<engine::Node&>(Object());
    engine::Vector2 position = engine::RectUtility::LocalPosition(self);
    // Only the vertical part is replaced; the horizontal position read above is kept.
    position.y = PinnedY(engine::RectUtility::OffsetMax(*content).y, bannerVisible);
    engine::RectUtility::SetLocalPosition(self, position);
    _cachedVector = position;
}

}  // namespace trelvik
