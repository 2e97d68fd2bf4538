#pragma once

#include <cstdint>

namespace trelvik {

// The referral banner the home screen shows.
enum class ReferralBannerType : std::int32_t {
    None = 0,
    InviteFriends = 1,
    ReferralJoined = 2,
    Earnings = 3,
    WelcomeGift = 4,
};

// The member's name ("InviteFriends"), for logs and test output.
inline const char* ToString(ReferralBannerType type) {
    switch (type) {
        case ReferralBannerType::None: return "None";
        case ReferralBannerType::InviteFriends: return "InviteFriends";
        case ReferralBannerType::ReferralJoined: return "ReferralJoined";
        case ReferralBannerType::Earnings: return "Earnings";
        case ReferralBannerType::WelcomeGift: return "WelcomeGift";
    }
    return "?";
}

}  // namespace trelvik
