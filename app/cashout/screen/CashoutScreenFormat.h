#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/records/backend/VoucherVendorData.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace trelvik {

// What the cashout screen, the voucher grids and the provider-option popup
// write on their tiles, and the rules they share.
struct CashoutScreenFormat {
    // "12,500<space=7px><sprite name="coin">".
    static std::string CoinPrice(std::int64_t coins);
    // A cash tile can be cashed out: the cash value reaches the option's
    // minimum, and at least one cent, compared in whole cents.
    static bool CashTileAvailable(float cashout, float minValue);
    // The money a cash tile asks for at least: max(minimum, one cent).
    static float CashTileThreshold(float minValue);
    // The name is an Amazon one (any case): its option carries a disclaimer.
    static bool MentionsAmazon(std::string name);

    // The label of a voucher's discount: "20%", "%" without a value, "$10"
    // for cash in its currency (no decimals, half away from zero); none for
    // a gift (its icon shows instead).
    static std::optional<std::string> DiscountText(const VoucherPayoutOptionData& option);
    // Writes the label: a text hides the gift icon, a gift hides the text.
    static void ApplyDiscountLabel(const VoucherPayoutOptionData& option, engine::Text* text,
                                   engine::SceneObject* giftIcon);

    // Cash first, then percent, then gifts; each kind by value from high to
    // low; ties keep the answer's order.
    static std::vector<VoucherPayoutOptionData> OrderedByDiscount(std::vector<VoucherPayoutOptionData> options);
    // The best cash or percent discount of a vendor, none when all are gifts.
    static std::optional<VoucherPayoutOptionData> BestDiscount(const std::vector<VoucherPayoutOptionData>& options);
    // The smallest coin fee, none without options.
    static std::optional<std::int32_t> LowestFee(const std::vector<VoucherPayoutOptionData>& options);

    // The columns of a grid of tiles on the screen: with the layout's
    // reference resolution, the screen's size, the row's paddings and
    // spacing and a tile's width; at least one, however narrow the screen.
    struct GridMetrics {
        float referenceWidth = 1080;
        float referenceHeight = 1920;
        float screenWidth = 1080;
        float screenHeight = 1920;
        float paddingLeft = 0;
        float paddingRight = 0;
        float spacing = 0;
        float tileWidth = 1;
    };
    static int GridColumns(const GridMetrics& metrics);
};

}  // namespace trelvik
