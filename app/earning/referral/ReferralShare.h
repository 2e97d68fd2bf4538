#pragma once

#include <functional>
#include <string>

namespace trelvik {

// Shares the user's invite link through the share sheet, as the invite
// button and the tell-a-friend popup do.
struct ReferralShare {
    // The keys of the message: the first with {0} = the user's total
    // earnings as money, once those reach 1.00; the second before.
    struct Texts {
        std::string earnedKey;
        std::string plainKey;
    };

    // The message with the link appended directly.
    static std::string ComposeInviteShareText(const std::string& link, const Texts& texts);
    // Logs "notification_popup" {"status": "invite_button_clicked"}, asks
    // the referral system for the link (the store link when the user may not
    // invite) and shares the message with it. `onLink` runs first with the
    // link (empty, and nothing shared, without a referral system).
    static void ShareInvite(Texts texts, std::function<void(const std::string&)> onLink = {});
};

}  // namespace trelvik
