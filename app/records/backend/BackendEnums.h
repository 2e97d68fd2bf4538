#pragma once

// Enumerations of the backend records. They travel as their numbers; a number
// the client does not know is kept as it is.

#include <cstdint>

namespace trelvik {

enum class RedeemType : std::int32_t {
    Code = 0,
    Url = 1,
};

enum class DiscountType : std::int32_t {
    Cash = 0,
    Percent = 1,
    Gift = 2,
};

enum class GameRankState : std::int32_t {
    Hyper = 0,
    Fast = 1,
    Slow = 2,
    None = 99,
};

enum class AppType : std::int32_t {
    Game = 0,
    Offerwall = 1,
};

enum class PayoutOptionType : std::int32_t {
    PayoutOption = 0,
    VoucherPayoutOption = 1,
};

}  // namespace trelvik
