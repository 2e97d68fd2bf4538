#pragma once

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"

namespace trelvik {

// The home screen's top container: it holds one of three designer-made top
// bars, chosen by remote configuration the first time the container is
// activated, and keeps it pinned at the top of the home scroll view (while an
// event banner shows, the bar first scrolls up with the content for
// kBannerScrollAllowance units).
class UI_HomeTopContainerView : public UIBehaviourComponent {
public:
    // How far the bar moves up with the content while a banner shows.
    static constexpr float kBannerScrollAllowance = 130.f;

    // ---- designer data
    // The three top bars; each builds its bar under the given parent.
    engine::Template _classicTopBar;
    engine::Template _upgradedTopBar;
    engine::Template _vouchersTopBar;
    engine::Ref<engine::Node> _scrolledContent;
    engine::Ref<engine::ScrollRect> _scrollRect;

    enum class TopBarKind { None, Classic, Upgraded, Vouchers };

    void Activate() override;

    // The top bar made, or null before the first activation.
    engine::Node* InstantiatedTopContainer() const { return _instantiatedTopContainer.Get(); }
    TopBarKind MadeTopBar() const { return _madeTopBar; }

    // Re-pins the container against the scrolled content's offset.
    void UpdatePosition();
    // The container's vertical position for a content offset (the vertical
    // upper-right offset of the scrolled content).
    static float PinnedY(float contentOffsetTop, bool bannerVisible);
    // The top bar remote configuration asks for: vouchers when
    // "voucher_payout" is enabled, else upgraded when "top_bar_ui_upgrade",
    // else classic.
    static TopBarKind ChosenTopBar();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CreateTopBar();

    engine::Ref<engine::Node> _instantiatedTopContainer;
    TopBarKind _madeTopBar = TopBarKind::None;
    // The container's last position.
    engine::Vector2 _cachedVector;
    engine::ScopedSubscription _scrollChanged;
};

}  // namespace trelvik
