/*
 * Formats prices and discount labels for cashout tiles and holds the rules for cash minimums,
 * voucher order and grid columns. The functions keep no state. Discounts follow one chain:
 * KindRank orders the kinds, OrderedByDiscount sorts by it and BestDiscount takes the front, while
 * DiscountText gives the label that ApplyDiscountLabel writes.
 */
#include "app/cashout/screen/CashoutScreenFormat.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/balance/BalanceExtensions.h"
#include "app/cashout/CashoutController.h"
#include "app/core/utils/BalanceUtility.h"

namespace trelvik {

namespace {

// Anything that is neither cash nor percent ranks last, matching the default in DiscountText,
// which gives it no label. BestDiscount relies on 2 being the only rank above 1.
int KindRank(DiscountType type) {
    switch (type) {
        case DiscountType::Cash: return 0;
        case DiscountType::Percent: return 1;
        default: return 2;
    }
}

}  // namespace

std::string CashoutScreenFormat::CoinPrice(std::int64_t coins) {
    return BalanceUtility::FormatCoins(coins) + "<space=7px><sprite name=\"coin\">";
}

float CashoutScreenFormat::CashTileThreshold(float minValue) {
    // A minimum that comes to less than one cent is raised to 0.01; a larger one is returned as it
    // is, not rounded to cents.
    return CashoutController::ToCents(minValue) >= 1 ? minValue : 0.01f;
}

bool CashoutScreenFormat::MentionsAmazon(std::string name) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes of non-ASCII names can be where char is signed.
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.find("amazon") != std::string::npos;
}

bool CashoutScreenFormat::CashTileAvailable(float cashout, float minValue) {
    // Whole cents avoid float noise at the limit. With a minimum of 0 the limit is still 1 cent,
    // so a balance of 0 is refused.
    return CashoutController::ToCents(cashout) >= std::max(CashoutController::ToCents(minValue), 1LL);
}

std::optional<std::string> CashoutScreenFormat::DiscountText(const VoucherPayoutOptionData& option) {
    switch (option.discount_type) {
        case DiscountType::Percent:
            // A missing percentage leaves just the sign, while a missing cash value below is
            // written as 0.
            return (option.discount_value ? BalanceExtensions::FormatAmount(*option.discount_value, "N0")
                                          : std::string()) +
                   "%";
        case DiscountType::Cash:
            return BalanceExtensions::FormatBalance(option.discount_value.value_or(0.0f), option.discount_currency,
                                                    "N0");
        default: return std::nullopt;
    }
}

void CashoutScreenFormat::ApplyDiscountLabel(const VoucherPayoutOptionData& option, engine::Text* text,
                                             engine::SceneObject* giftIcon) {
    // The label is reused from tile to tile: nothing of the last one stays.
    const auto label = DiscountText(option);
    // Either pointer may be null and is then skipped, so a tile can have only one of the two
    // parts.
    if (text) {
        text->text = label.value_or(std::string());
        text->Object().SetActive(label.has_value());
    }
    if (giftIcon) giftIcon->SetActive(!label.has_value());
}

std::vector<VoucherPayoutOptionData> CashoutScreenFormat::OrderedByDiscount(
    std::vector<VoucherPayoutOptionData> options) {
    // Kind goes before value: cash 5, percent 50, gift, cash 10 becomes cash 10, cash 5, percent
    // 50, gift. A missing value sorts as 0, and the stable sort keeps equal entries in their given
    // order.
    std::stable_sort(options.begin(), options.end(), [](const auto& a, const auto& b) {
        const int ka = KindRank(a.discount_type);
        const int kb = KindRank(b.discount_type);
        if (ka != kb) return ka < kb;
        return a.discount_value.value_or(0.0f) > b.discount_value.value_or(0.0f);
    });
    return options;
}

std::optional<VoucherPayoutOptionData> CashoutScreenFormat::BestDiscount(
    const std::vector<VoucherPayoutOptionData>& options) {
    const auto ordered = OrderedByDiscount(options);
    // Gifts sort last, so a gift in front means there is no cash or percent discount at all.
    if (ordered.empty() || KindRank(ordered.front().discount_type) > 1) return std::nullopt;
    return ordered.front();
}

std::optional<std::int32_t> CashoutScreenFormat::LowestFee(const std::vector<VoucherPayoutOptionData>& options) {
    // For an empty list min_element returns end(), which must not be dereferenced below.
    if (options.empty()) return std::nullopt;
    return std::min_element(options.begin(), options.end(),
                            [](const auto& a, const auto& b) { return a.coins_fee < b.coins_fee; })
        ->coins_fee;
}

int CashoutScreenFormat::GridColumns(const GridMetrics& m) {
    if (m.referenceWidth <= 0 || m.referenceHeight <= 0 || m.screenWidth <= 0 || m.screenHeight <= 0) return 1;
    // The smaller ratio is the layout's scale. With a 1080 by 1920 reference, a 2160 by 1920
    // screen gives min(2, 1) = 1; paddings of 40 each, a tile of 300 and spacing of 20 then make
    // (2160 - 80) / 320 = 6.5, so 6 columns.
    const float scale = std::min(m.screenWidth / m.referenceWidth, m.screenHeight / m.referenceHeight);
    const float cell = m.tileWidth + m.spacing;
    // The negated comparisons also reject NaN, which the checks at the top let through.
    if (!(scale > 0) || !(cell > 0)) return 1;
    const double columns = std::floor((m.screenWidth / scale - m.paddingLeft - m.paddingRight) / cell);
    if (!std::isfinite(columns) || columns < 1) return 1;
    // Capped before the cast, because converting a double too large for int is undefined.
    return columns > 1000 ? 1000 : static_cast<int>(columns);
}

}  // namespace trelvik
