/*
 * Builds the fixed offers and the starting records that users get, all in memory. The payout
 * options and voucher vendors are each made once, on first use, and then shared as constant lists
 * with relative image paths. The two lookups read those lists, and the overloads taking a base
 * address work on copies, so a caller's address never reaches the shared data. Task groups and
 * money safes are made afresh on each call from the caller's suffix or id, so distinct arguments
 * are what keep their ids apart.
 */
#include "tools/devbackend/DevCatalogue.h"

#include "app/core/utils/TimeStamp.h"

namespace devbackend {

namespace {

// The provider name also forms the three image paths, so "paypal" gives "payout/paypal_s.jpg",
// "payout/paypal_l.svg" and "payout/paypal_sq.png". Renaming a provider therefore moves its images
// too.
trelvik::PayoutOptionData Option(std::int32_t id, std::string provider, std::string brand, std::string brandUrl,
                                 std::string rewardName, float minValue, std::optional<float> maxValue) {
    trelvik::PayoutOptionData o;
    o.id = id;
    // Copied, not moved like the other strings, because the image paths below still need it.
    o.provider_name = provider;
    o.brand_name = std::move(brand);
    o.brand_url = std::move(brandUrl);
    o.reward_name = std::move(rewardName);
    o.min_value = minValue;
    o.max_value = maxValue;
    o.small_image_url = "payout/" + provider + "_s.jpg";
    o.large_image_url = "payout/" + provider + "_l.svg";
    o.small_square_image_url = "payout/" + provider + "_sq.png";
    return o;
}

std::vector<trelvik::PayoutOptionData> MakePayoutOptions() {
    auto paypal = Option(DevCatalogue::kPayPalOptionId, "paypal", "PayPal", "https://www.paypal.com", "PayPal transfer",
                         1.0f, 100.0f);
    paypal.description = "Money sent to your PayPal account";
    paypal.short_description = "Instant transfer";
    paypal.terms = "The payout is sent to the PayPal account you sign in with.";
    paypal.redemption_instructions = "Sign in to PayPal to see the money.";
    // This flag and is_tremendous choose the kind of credential in RewardFor. The gift card sets
    // neither and so gets a code.
    paypal.require_paypal_login = true;

    auto tremendous = Option(DevCatalogue::kTremendousOptionId, "tremendous", "Tremendous",
                             "https://www.tremendous.com", "Gift card of your choice", 2.5f, 50.0f);
    tremendous.is_tremendous = true;
    tremendous.description = "Choose among many gift cards";
    tremendous.short_description = "Gift cards";
    tremendous.terms = "See the provider's terms.";
    tremendous.redemption_instructions = "<b>Open</b> the link to choose your gift card.";

    auto giftCard = Option(DevCatalogue::kGiftCardOptionId, "giftcard", "Gift Card", "https://giftcard.example.test",
                           "Gift card", 5.0f, std::nullopt);
    giftCard.description = "A gift card sent by e-mail";
    giftCard.short_description = "Gift card";
    giftCard.terms = "Valid for 12 months.";
    giftCard.disclaimer = "The brand is not a sponsor of this offer.";
    giftCard.redemption_instructions = "Enter the code at checkout.";
    return {paypal, tremendous, giftCard};
}

std::vector<trelvik::VoucherVendorData> MakeVoucherVendors() {
    trelvik::VoucherPayoutOptionData tenPercent;
    tenPercent.id = 501;
    tenPercent.coins_fee = 120000;
    tenPercent.redeem_type = trelvik::RedeemType::Code;
    tenPercent.short_description = "10% off your order";
    tenPercent.offer_terms = "One per customer";
    tenPercent.valid_until = "2026-12-31";
    tenPercent.provider_name = "coffee_house";
    tenPercent.discount_type = trelvik::DiscountType::Percent;
    tenPercent.discount_value = 10.0f;

    trelvik::VoucherPayoutOptionData cake;
    cake.id = 502;
    cake.coins_fee = 250000;
    cake.redeem_type = trelvik::RedeemType::Url;
    cake.short_description = "A free cake";
    cake.offer_terms = "In participating shops";
    cake.valid_until = "2026-12-31";
    cake.provider_name = "coffee_house";
    // A gift carries no discount_value here, unlike the percent voucher above, where 10.0f means
    // 10 percent.
    cake.discount_type = trelvik::DiscountType::Gift;
    cake.discount_currency = "USD";

    trelvik::VoucherVendorData vendor;
    vendor.vendor_name = "Coffee House";
    vendor.vendor_url = "https://coffee.example.test";
    vendor.vendor_logo_url = "vendors/coffee.png";
    vendor.voucher_payout_options = {tenPercent, cake};
    return {vendor};
}

trelvik::TaskData Task(std::string id, std::string milestone, std::string bundle, std::int32_t target,
                       std::int32_t coins, std::int32_t position) {
    trelvik::TaskData t;
    t.id = std::move(id);
    t.milestone = std::move(milestone);
    t.bundle_id = std::move(bundle);
    t.target = target;
    t.coins = coins;
    t.position = position;
    return t;
}

}  // namespace

const std::vector<trelvik::PayoutOptionData>& DevCatalogue::PayoutOptions() {
    // Initialised once even when several threads call first, and never changed afterwards. The
    // pointers that FindPayoutOption returns rely on this list staying put.
    static const auto options = MakePayoutOptions();
    return options;
}

const std::vector<trelvik::VoucherVendorData>& DevCatalogue::VoucherVendors() {
    static const auto vendors = MakeVoucherVendors();
    return vendors;
}

std::vector<trelvik::PayoutOptionData> DevCatalogue::PayoutOptions(const std::string& cdnBase) {
    // auto drops the const reference, so this is a copy. Binding by reference instead would not
    // allow the paths to be rewritten.
    auto options = PayoutOptions();
    for (auto& option : options) {
        for (auto* image : {&option.small_image_url, &option.large_image_url, &option.small_square_image_url}) {
            *image = cdnBase + *image;
        }
    }
    return options;
}

std::vector<trelvik::VoucherVendorData> DevCatalogue::VoucherVendors(const std::string& cdnBase) {
    auto vendors = VoucherVendors();
    for (auto& vendor : vendors) {
        vendor.vendor_logo_url = cdnBase + vendor.vendor_logo_url;
    }
    return vendors;
}

// Returns a pointer into the shared list, which the caller must not free, or nullptr for an
// unknown id. Its image paths are still relative.
const trelvik::PayoutOptionData* DevCatalogue::FindPayoutOption(std::int32_t id) {
    for (const auto& option : PayoutOptions()) {
        if (option.id == id) {
            return &option;
        }
    }
    return nullptr;
}

// Returns copies, so the caller may change them freely. Option ids must be unique across vendors,
// since the first match wins.
std::optional<DevCatalogue::VoucherChoice> DevCatalogue::FindVoucherOption(std::int32_t id) {
    for (const auto& vendor : VoucherVendors()) {
        for (const auto& option : vendor.voucher_payout_options) {
            if (option.id == id) {
                VoucherChoice choice{vendor, option};
                // Clears the copy's list only. option refers to the shared vendor's list, so it is
                // still valid on the next line.
                choice.vendor.voucher_payout_options.clear();
                choice.vendor.voucher_payout_option = option;
                return choice;
            }
        }
    }
    return std::nullopt;
}

// The reference comes from the payout id alone, so the same payout gets the same reward each time:
// payout 42 gives "DEV-42", or "DEV-42-GIFT" for the plain gift card.
trelvik::Response_Payout_Reward DevCatalogue::RewardFor(const trelvik::PayoutOptionData& option,
                                                        std::int32_t payoutId) {
    trelvik::Response_Payout_Reward reward;
    const std::string reference = "DEV-" + std::to_string(payoutId);
    // Tested first, so an option with both flags set would get a link, not a transaction id.
    if (option.is_tremendous) {
        reward.credentialList.push_back(
            {"Link", "https://redeem.example.test/r/" + reference, "url", "link"});
    } else if (option.require_paypal_login) {
        reward.credentialList.push_back({"Transaction", reference, "text", "transaction_id"});
    } else {
        reward.credentialList.push_back({"Code", reference + "-GIFT", "text", "code"});
    }
    reward.redemptionInstructions = option.redemption_instructions;
    return reward;
}

trelvik::TaskGroup DevCatalogue::NewTaskGroup(const std::string& suffix, std::chrono::system_clock::time_point now) {
    trelvik::TaskGroup group;
    group.id = "dev-group-" + suffix;
    group.coins = 1000;
    // Built ahead of the list because Task has no parameter for the unlock time.
    trelvik::TaskData locked = Task("dev-task-locked-" + suffix, "level_complete", "com.halvoric.bubblebay", 10, 700, 2);
    // Counted from the caller's now, not from the system clock, so a backend whose clock was
    // advanced gets a matching unlock time.
    locked.unlocks_at = trelvik::TimeStamp::FormatRoundTrip(now + std::chrono::hours(24));
    group.tasks = {
        Task("dev-task-ad-" + suffix, "ad_special_offer_watched", "", 3, 300, 0),
        Task("dev-task-play-" + suffix, "level_complete", "com.halvoric.tilequest", 5, 500, 1),
        locked,
    };
    return group;
}

trelvik::MoneySafeData DevCatalogue::NewMoneySafe(std::int32_t id, std::int32_t keysToOpen) {
    trelvik::MoneySafeData safe;
    safe.id = id;
    safe.keys_to_open = keysToOpen;
    trelvik::MoneySafeGroupData group;
    group.id = id;
    trelvik::MoneySafeMissionData daily;
    // Mission ids are derived from the safe's id: safe 4 gets 41, 42 and 43, and safe 5 starts at
    // 51, so they do not collide. The id must stay at or below 214748364 for these sums to fit in
    // 32 bits.
    daily.id = id * 10 + 1;
    daily.position = 0;
    daily.target = 1;
    // Progress equals the target, so this mission starts out complete.
    daily.progress = 1;
    daily.keys = 1;
    daily.milestone = "daily_login";
    trelvik::MoneySafeMissionData ads;
    ads.id = id * 10 + 2;
    ads.position = 1;
    ads.target = 3;
    ads.keys = 2;
    ads.milestone = "ad_special_offer_watched";
    trelvik::MoneySafeMissionData play;
    play.id = id * 10 + 3;
    play.position = 2;
    play.target = 10;
    play.keys = 1;
    play.bundle_id = "com.halvoric.tilequest";
    play.milestone = "level_complete";
    // The missions carry 1 + 2 + 1 = 4 keys. With keysToOpen at its default of 3, the ad mission
    // is needed, since the other two give 2 together; a value above 4 is out of their reach.
    group.tasks = {daily, ads, play};
    safe.task_group = group;
    return safe;
}

}  // namespace devbackend
