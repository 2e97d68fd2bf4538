#pragma once

#include <string>

#include "app/ui/localization/LocalizedTextBase.h"

namespace trelvik {

// The text of the share screen: what the user has earned so far (payouts and
// cash value, from a whole dollar on), then the invitation.
class UI_ShareInfoText : public LocalizedTextBase {
public:
    static constexpr const char* kEarnedKey = "share_info_1";
    static constexpr const char* kInviteKey = "share_info_2";

    void Activate() override;
    void ApplyLocalization() override;

    // The text for total earnings of this many cents.
    static std::string TextFor(long long totalCents, const std::string& formattedTotal);
};

}  // namespace trelvik
