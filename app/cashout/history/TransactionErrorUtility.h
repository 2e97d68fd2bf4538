#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/records/backend/Response_Payout.h"

namespace trelvik {

// The failure codes of a payout that have an explanation of their own.
class TransactionErrorUtility {
public:
    static constexpr std::array<std::string_view, 9> _errorPopupCodes{
        "paypal_unclaimed",
        "api_error",
        "paypal_receiver_account_limitation",
        "paypal_regulatory_pending",
        "paypal_pending_recipient_non_holding_currency_payment_preference",
        "paypal_denied",
        "paypal_locked",
        "paypal_unclaimed_receiver_unregistered",
        "paypal_unclaimed_receiver_unconfirmed",
    };

    // The payout's error is one of the explained codes.
    static bool HasErrorPopup(const Response_Payout& payout);
    // The localisation key of the explanation: the code followed by "_info".
    static std::string InfoKey(const Response_Payout& payout) { return payout.error + "_info"; }
};

}  // namespace trelvik
