#pragma once

#include "app/earning/referral/ReferralBannerType.h"
#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace trelvik {

// A home-screen banner of one referral banner type: shown while the referral
// system's active banner is its type. The welcome gift shows whatever the
// programme's state; the invitation needs the feature unlocked and room for
// a friend; the others need the feature unlocked. It follows every change of
// the active banner once the referral system exists, and checks again when
// its screen opens.
class UI_ReferralBanner : public UIBehaviourComponent {
public:
    // ---- designer data
    ReferralBannerType _referralBannerType = ReferralBannerType::None;
    // What shows and hides (not this component's own object, which keeps listening).
    engine::Ref<engine::Node> _container;

    void Activate() override;
    // Whether a banner of `type` shows now.
    static bool ShouldShow(ReferralBannerType type);
    void Refresh();

protected:
    void Start() override;

private:
    engine::Routine SubscribeWhenReady();

    engine::ScopedSubscription _bannerChanged;
};

// The page's invite banner: hidden until the feature is unlocked; then the
// invite container while the user may invite another friend, else the
// container that says the friends are complete.
class UI_StaticReferralBanner : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<engine::Node> _maxFriendsContainer;
    engine::Ref<engine::Node> _nonMaxFriendsContainer;

    void Activate() override;
};

// The total of every friend's earnings, as money.
class UI_TotalReferralEarnings : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<engine::Text> _earningsText;

    void Activate() override;
};

}  // namespace trelvik
