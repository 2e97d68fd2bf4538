#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/ui/localization/LocalizedText_Parameterized.h"
#include "engine/events/Event.h"

namespace trelvik {

// The numbers the referral texts carry, written before they are passed to a
// translation. Each falls back on the programme's defaults without data.
struct ReferralTextNumbers {
    // The share of a friend's earnings as a whole percentage, rounded half
    // away from zero ("10" for 0.1, "13" for 0.125).
    static std::string EarningsPercentage(float fraction);
    // Whole coins grouped by three with a blank ("200 000").
    static std::string GiftLong(std::int64_t coins);
    // Whole thousands, cut, then "k" ("150k" for 150500).
    static std::string GiftShort(std::int64_t coins);
    // The latest earnings in the user's currency ("USD" when none is known), two decimals.
    static std::string LatestEarnings();
};

// A referral text that writes its numbers again after every data refresh
// while its screen shows, and whenever the referral system takes new data
// (it chooses the banner again then).
class ReferralRefreshedText : public LocalizedText_Parameterized {
public:
    void Activate() override;
    void Deactivate() override;

private:
    engine::ScopedSubscription _dataChanged;
    engine::ScopedSubscription _bannerChanged;
};

// {0} the earnings percentage, {1} the payouts a friend needs.
class UI_ReferralBulletList : public LocalizedText_Parameterized {
public:
    std::vector<std::string> GetParameters() override;
};

// {0} the earnings percentage.
class UI_LocalizedTextWithEarningPercentage : public LocalizedText_Parameterized {
public:
    std::vector<std::string> GetParameters() override;
};

// {0} the friends invited, {1} the most friends the user may invite.
class UI_LocalizedTextWithFriendsCount : public ReferralRefreshedText {
public:
    std::vector<std::string> GetParameters() override;
};

// {0} the welcome gift ("200 000").
class UI_LocalizedTextWithWelcomeGiftAmount : public LocalizedText_Parameterized {
public:
    std::vector<std::string> GetParameters() override;
};

// {0} the welcome gift in thousands ("200k").
class UI_LocalizedTextWithWelcomeGiftAmountShort : public LocalizedText_Parameterized {
public:
    std::vector<std::string> GetParameters() override;
};

// {0} the friends' earnings since the previous refresh, as money.
class UI_ReferralEarningsTitle : public ReferralRefreshedText {
public:
    std::vector<std::string> GetParameters() override;
};

}  // namespace trelvik
