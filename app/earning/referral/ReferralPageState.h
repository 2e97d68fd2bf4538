#pragma once

#include <cstdint>

#include "app/ui/states/UIStateWithData.h"

namespace trelvik {

// The tabs of the referral page, in their order on the page.
enum class ReferralPageTabType : std::int32_t {
    InviteFriends = 0,
    MyReferrals = 1,
};

// The referral page, opened on one of its tabs. Each opening starts making
// the user's invite link and logs "referral_screen_open".
class ReferralPageState : public UIStateWithData<ReferralPageTabType> {
public:
    using UIStateWithData::Activate;
    using UIStateWithData::UIStateWithData;

    void Activate(bool isBackNavigation) override;
};

}  // namespace trelvik
