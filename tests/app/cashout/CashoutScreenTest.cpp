/*
 * Checks the cashout screen from its number and label rules up to the flow from a tile to the
 * option popup. The first tests call the static format helpers with tables of values. The fixture
 * tests fill the status and balance answers, open the screen, raise button events directly and let
 * world time run, then look at the active state, the tiles and the logged events. A few build
 * small nodes by hand for single text and funnel components. Open must come before any lookup of
 * screen nodes, and it builds the process afresh on each call, so views from an earlier call must
 * not be kept.
 */
#include <gtest/gtest.h>

#include "app/cashout/PaypalSystem.h"
#include "engine/platform/PlatformBridge.h"
#include "app/cashout/screen/CashoutScreenFormat.h"
#include "app/cashout/screen/UI_CashHolders.h"
#include "app/cashout/screen/UI_CashoutScreenViews.h"
#include "app/cashout/screen/UI_CashoutTexts.h"
#include "app/cashout/screen/UI_ProviderOptionViews.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/utils/StringExtensions.h"
#include "tests/app/cashout/CashoutProcessTestSupport.h"

namespace trelvik::testing {
namespace {

// The value stays optional because a gift has none. The fee defaults to 100 for tests in which the
// price plays no part.
VoucherPayoutOptionData Discount(int id, DiscountType type, std::optional<float> value, int fee = 100) {
    VoucherPayoutOptionData option = Voucher(id, fee);
    option.discount_type = type;
    option.discount_value = value;
    option.discount_currency = "";  // the default sign, "$"
    return option;
}

std::vector<int> Ids(const std::vector<VoucherPayoutOptionData>& options) {
    std::vector<int> ids;
    for (const auto& o : options) ids.push_back(o.id);
    return ids;
}

// A minimum of zero still needs one cent, so half a cent stays locked and 0.01 opens. Otherwise
// reaching the minimum is enough: 5.00 opens at 5.00, but 4.99 is 499 < 500 cents and does not.
TEST(CashoutScreenFormatTest, ACashTileOpensFromItsMinimumAndOneCentInWholeCents) {
    struct Case {
        float cashout, minimum;
        bool available;
    };
    for (const auto& c : std::vector<Case>{{0.005f, 0.0f, false},
                                           {0.01f, 0.0f, true},
                                           {5.0f, 5.0f, true},
                                           {4.99f, 5.0f, false},
                                           {2.10f, 2.50f, false},
                                           {2.10f, 1.0f, true}})
        EXPECT_EQ(CashoutScreenFormat::CashTileAvailable(c.cashout, c.minimum), c.available)
            << c.cashout << " against " << c.minimum;
    EXPECT_FLOAT_EQ(CashoutScreenFormat::CashTileThreshold(0.0f), 0.01f);
    EXPECT_FLOAT_EQ(CashoutScreenFormat::CashTileThreshold(5.0f), 5.0f);
}

// The counts fit a width that is first scaled to a height of 1920. At 1080x1920 the paddings leave
// 1040, and four tiles with three gaps take 4 * 240 + 3 * 20 = 1020. 540x960 has the same shape
// and also gives 4. 1080x960 scales to a width of 2160, leaving 2120, and eight tiles take 8 * 240
// + 7 * 20 = 2060. A tile of 1100 does not fit once and a zero width has no room, yet both must
// give 1.
TEST(CashoutScreenFormatTest, GridColumnsFollowTheScreenAndNeverDropBelowOne) {
    struct Case {
        float width, height, tile;
        int columns;
    };
    for (const auto& c : std::vector<Case>{{1080, 1920, 240, 4},
                                           {540, 960, 240, 4},
                                           {1080, 960, 240, 8},
                                           {1080, 1920, 1100, 1},
                                           {0, 1920, 240, 1}}) {
        CashoutScreenFormat::GridMetrics m;
        m.screenWidth = c.width;
        m.screenHeight = c.height;
        m.paddingLeft = m.paddingRight = m.spacing = 20;
        m.tileWidth = c.tile;
        EXPECT_EQ(CashoutScreenFormat::GridColumns(m), c.columns) << c.width << "x" << c.height << " tile " << c.tile;
    }
}

TEST(CashoutScreenFormatTest, VouchersGoCashThenPercentThenGiftsByValueAndTheBestDiscountIsTheFirstOfThem) {
    // Option 3 leads although its value of 5 is below every percentage, because the kind is
    // compared before the value. Among the percentages 50 comes before 10, and options 2 and 5,
    // both at 10, keep their input order. The gift has no value and goes last.
    const auto ordered = CashoutScreenFormat::OrderedByDiscount(
        {Discount(1, DiscountType::Gift, std::nullopt), Discount(2, DiscountType::Percent, 10.0f),
         Discount(3, DiscountType::Cash, 5.0f), Discount(4, DiscountType::Percent, 50.0f),
         Discount(5, DiscountType::Percent, 10.0f)});
    EXPECT_EQ(Ids(ordered), (std::vector<int>{3, 4, 2, 5, 1})) << "ties keep the answer's order";

    struct Case {
        std::vector<VoucherPayoutOptionData> options;
        std::optional<std::string> label;
    };
    for (const auto& c : std::vector<Case>{
             {{Discount(1, DiscountType::Gift, std::nullopt), Discount(2, DiscountType::Gift, std::nullopt)},
              std::nullopt},
             {{Discount(1, DiscountType::Percent, 20.0f), Discount(2, DiscountType::Cash, 5.0f)}, "$5"},
             {{Discount(1, DiscountType::Cash, 5.0f), Discount(2, DiscountType::Cash, 10.0f)}, "$10"},
             {{Discount(1, DiscountType::Percent, 10.0f), Discount(2, DiscountType::Percent, 30.0f),
               Discount(3, DiscountType::Gift, std::nullopt)},
              "30%"},
             {{}, std::nullopt}}) {
        const auto best = CashoutScreenFormat::BestDiscount(c.options);
        // An empty result and a gift both end as no label, because DiscountText gives none for a
        // gift. The gifts-only case therefore fixes what the player sees, not which of the two
        // BestDiscount returns.
        EXPECT_EQ(best ? CashoutScreenFormat::DiscountText(*best) : std::nullopt, c.label);
    }
}

TEST(CashoutScreenFormatTest, DiscountLabelsAndCoinPrices) {
    EXPECT_EQ(CashoutScreenFormat::DiscountText(Discount(1, DiscountType::Percent, 20.0f)), "20%");
    EXPECT_EQ(CashoutScreenFormat::DiscountText(Discount(1, DiscountType::Percent, std::nullopt)), "%");
    // Cash amounts are rounded to whole units and grouped by thousands. 1234.5 is exact as a
    // float, so this also fixes that a half goes up; rounding halves to even would give $1,234.
    EXPECT_EQ(CashoutScreenFormat::DiscountText(Discount(1, DiscountType::Cash, 1234.5f)), "$1,235");
    // The kind decides before the value does: a gift has no label even when a value is present.
    EXPECT_EQ(CashoutScreenFormat::DiscountText(Discount(1, DiscountType::Gift, 3.0f)), std::nullopt);
    EXPECT_EQ(CashoutScreenFormat::CoinPrice(12500), "12,500<space=7px><sprite name=\"coin\">");
    // Without vouchers there is no lowest fee, which is not the same as a fee of zero. A vendor
    // with an empty list relies on that to stay unaffordable.
    EXPECT_EQ(CashoutScreenFormat::LowestFee({}), std::nullopt);
}

class CashoutScreenTest : public CashoutProcessTest {
protected:
    // An absent list (nullopt) and an empty one are different inputs, and the sections react
    // differently to them. The callback runs after the build, when config and cashout can be used,
    // and before the screen opens, so that its settings count for the first layout.
    void Open(std::optional<std::vector<PayoutOptionData>> options, std::optional<std::vector<VoucherVendorData>> vendors,
              float cash, int coins, const std::function<void()>& configure = {}) {
        BuildProcess();
        if (configure) configure();
        auto& status = server->MutableResponseCheckStatus();
        // Starts from a fresh status so that nothing but the two lists set below differs from the
        // defaults.
        status = StatusData{};
        status->payout_options = std::move(options);
        status->voucher_vendors = std::move(vendors);
        BalanceData answer;
        answer.cashout = cash;
        // Both coin fields get the same number, so a test does not depend on which of them a view
        // reads.
        answer.wallet_balance = coins;
        answer.balance = coins;
        cashout->SetData(answer);
        states->cashoutScreen.Activate(false);
        world->RunFor(0.5);
    }
    // Looks the node up by name on each call, so the result belongs to the world built last. It is
    // null when there is no such node.
    template <typename T>
    T* View(const char* node) {
        auto* object = world->FindObject(node, true);
        return object ? object->GetComponent<T>() : nullptr;
    }
    UI_CashoutOptionsView* Cash() { return View<UI_CashoutOptionsView>("CashSection"); }
    UI_DiscountOptionsView* Vouchers() { return View<UI_DiscountOptionsView>("VoucherSection"); }
    // Raises the click event itself instead of simulating a touch, so the handler runs whatever
    // the tile looks like and has to refuse a locked one on its own.
    static void Click(engine::SceneObject& tile) { tile.GetComponent<engine::Button>()->onClick.Raise(); }
};

TEST_F(CashoutScreenTest, AnAvailableCashTileOpensItsOptionAndALockedOneShakesItselfAndTheCashHolders) {
    // 2.10 in cash lies between the two minimums: option 1 opens from 1.00 and option 3 stays
    // locked until 5.00.
    Open(std::vector<PayoutOptionData>{Option(1, "PayPal", "paypal", 1.0f), Option(3, "Gift Card", "tremendous", 5.0f)},
         std::nullopt, 2.10f, 210000);
    ASSERT_EQ(Active(), &states->cashoutScreen);
    const auto& tiles = Cash()->VisibleTiles();
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_TRUE(tiles[0]->IsAvailable());
    EXPECT_EQ(tiles[0]->_cashPriceText->text, "$2.10");
    EXPECT_FALSE(tiles[1]->IsAvailable());
    EXPECT_EQ(tiles[1]->_priceText->text, "from $5.00");
    EXPECT_FALSE(tiles[1]->_cashPriceText->Object().ActiveSelf());

    int cashShakes = 0;
    // The subscription ends with the scope. It is declared after the counter it captures by
    // reference, so it is destroyed first and cannot touch a dead variable.
    auto watch = UI_CashHolder::OnShakeCash().SubscribeScoped([&] { ++cashShakes; });
    Click(tiles[1]->Object());
    // Checked straight after the click, before any time runs, because a shake ends by itself.
    EXPECT_TRUE(tiles[1]->Component2()->IsShaking());
    EXPECT_EQ(cashShakes, 1);
    EXPECT_TRUE(View<UI_Shake>("CashHolder")->IsShaking());
    world->RunFor(0.5);
    EXPECT_EQ(Active(), &states->cashoutScreen) << "a locked tile opens nothing";
    // A refused click must not count as an attempt either; the first statuses come from the open
    // tile below.
    EXPECT_TRUE(ProcessStatuses().empty());

    Click(tiles[0]->Object());
    world->RunFor(0.5);
    EXPECT_EQ(Active(), &states->providerOption);
    ASSERT_NE(states->providerOption.Data.PayoutOption(), nullptr);
    EXPECT_EQ(states->providerOption.Data.PayoutOption()->id, 1);
    EXPECT_EQ(ProcessStatuses(), (std::vector<std::string>{"attempt", "provider_chosen"}));
    EXPECT_EQ(EventsNamed("cashout_screen", "status", "access"), 1);
}

TEST_F(CashoutScreenTest, SectionsFollowTheAnswerTheComingSoonEntryAndThePayoutThreshold) {
    // An absent option list hides the cash section even with the coming-soon entry switched on,
    // while an empty list shows it for that entry alone. Vouchers need as many payouts as the
    // threshold: 2 of 3 hides them, 3 of 3 shows them, and a threshold of 0 is met without any
    // payout.
    struct Case {
        const char* name;
        std::optional<std::vector<PayoutOptionData>> options;
        bool comingSoon;
        int threshold;
        int payouts;
        bool cashShown;
        std::size_t tiles;
        bool vouchersShown;
    };
    const std::vector<PayoutOptionData> two{Option(1, "PayPal", "paypal"), Option(2, "Tremendous", "tremendous")};
    const std::vector<VoucherVendorData> vendors{Vendor("Coffee House", {Voucher(501, 100)})};
    for (const auto& c : std::vector<Case>{{"absent", std::nullopt, true, 0, 0, false, 0, true},
                                           {"empty with coming soon", std::vector<PayoutOptionData>{}, true, 0, 0,
                                            true, 0, true},
                                           {"empty", std::vector<PayoutOptionData>{}, false, 0, 0, false, 0, true},
                                           {"below the threshold", two, false, 3, 2, true, 2, false},
                                           {"at the threshold", two, false, 3, 3, true, 2, true}}) {
        SCOPED_TRACE(c.name);
        Open(c.options, vendors, 1.0f, 1000, [&] {
            config->show_coming_soon_paypal.value = c.comingSoon;
            VoucherPayoutData voucher;
            voucher.enabled = true;
            voucher.cashout_threshold = c.threshold;
            // Vouchers come first here, which is what the sibling index of 0 further down
            // verifies.
            voucher.payout_options_order = {"vouchers", "paypal"};
            config->voucher_payout.value = voucher;
            // The payouts are identical copies; just their number matters for the threshold.
            cashout->SetPayouts(
                std::vector<Response_Payout>(static_cast<std::size_t>(c.payouts), Payout(1.0f, "success")));
        });
        EXPECT_EQ(Cash()->_section->ActiveSelf(), c.cashShown);
        EXPECT_EQ(Cash()->VisibleTiles().size(), c.tiles);
        // The entry follows the config switch alone. In the "absent" case it exists although its
        // section is hidden.
        EXPECT_EQ(Cash()->ComingSoonEntry() != nullptr, c.comingSoon);
        EXPECT_EQ(Vouchers()->Section()->ActiveSelf(), c.vouchersShown);
        if (c.vouchersShown) {
            EXPECT_EQ(Vouchers()->Section()->SiblingIndex(), 0);
        }
    }
}

TEST_F(CashoutScreenTest, AVendorOpensAtItsLowestFeeToTheCoinAndItsVouchersAreDimmedByTheirOwnFee) {
    // The gift comes first in the answer and costs more, so neither the vendor's price nor the
    // order of its vouchers can come from simply taking the first entry.
    const auto coffee = Vendor("Coffee House", {Discount(502, DiscountType::Gift, std::nullopt, 250000),
                                                Discount(501, DiscountType::Percent, 10.0f, 120000)});
    // One coin short of the lowest fee of 120000. Rounding to thousands would make the two look
    // equal.
    Open(std::vector<PayoutOptionData>{}, std::vector<VoucherVendorData>{coffee}, 1.0f, 119999);
    ASSERT_EQ(Vouchers()->VisibleTiles().size(), 1u);
    auto* vendor = Vouchers()->VisibleTiles()[0];
    EXPECT_FLOAT_EQ(vendor->_canvasGroup->alpha, kUnaffordableAlpha);
    // The gift has no label, so the percentage is the best discount even though it is second in
    // the answer.
    EXPECT_EQ(vendor->_cashLabelText->text, "10%");
    Click(vendor->Object());
    EXPECT_TRUE(vendor->Component2()->IsShaking());
    EXPECT_TRUE(View<UI_Shake>("CoinsHolder")->IsShaking());
    world->RunFor(0.5);
    EXPECT_EQ(Active(), &states->cashoutScreen);
    // The funnel starts with a vendor that opens, so a refused click leaves no step behind.
    EXPECT_EQ(EventsNamed("voucher_funnel"), 0);

    BalanceData answer;
    // Exactly the lowest fee, which must be enough. The cash stays at 1.00, so the coins alone
    // account for the change.
    answer.wallet_balance = 120000;
    answer.balance = 120000;
    answer.cashout = 1.0f;
    cashout->SetData(answer);
    server->FireUpdate();
    // Fetched again after the update, so the check does not depend on the old tile having survived
    // it.
    vendor = Vouchers()->VisibleTiles()[0];
    EXPECT_FLOAT_EQ(vendor->_canvasGroup->alpha, kAffordableAlpha);
    Click(vendor->Object());
    world->RunFor(0.5);
    ASSERT_EQ(Active(), &states->providerOptions);
    EXPECT_EQ(EventsNamed("voucher_funnel", "step", "merchant_clicked"), 1);
    EXPECT_EQ(ProcessStatuses(), (std::vector<std::string>{"attempt", "provider_chosen"}));

    auto* grid = View<UI_ProviderOptionsView>("VoucherOptions");
    ASSERT_EQ(grid->VisibleTiles().size(), 2u);
    auto* percent = grid->VisibleTiles()[0];
    auto* gift = grid->VisibleTiles()[1];
    EXPECT_EQ(percent->OptionData->id, 501) << "the discount before the gift";
    // The vendor opened on its cheapest voucher, but each voucher is judged by its own fee: 120000
    // coins cover the percentage and not the gift at 250000.
    EXPECT_FLOAT_EQ(gift->_canvasGroup->alpha, kUnaffordableAlpha);
    Click(gift->Object());
    world->RunFor(0.5);
    EXPECT_EQ(Active(), &states->providerOptions);
    Click(percent->Object());
    world->RunFor(0.5);
    ASSERT_EQ(Active(), &states->providerOption);
    EXPECT_EQ(EventsNamed("voucher_funnel", "id", "501"), 1);
    ASSERT_TRUE(states->providerOption.Data.option);
    EXPECT_EQ(states->providerOption.Data.option->id, 501);
    // A voucher uses the container without sponsor or PayPal buttons, as in the "voucher" case of
    // the popup test.
    EXPECT_TRUE(world->FindObject("NonSponsored")->ActiveInHierarchy());
}

TEST_F(CashoutScreenTest, AVendorWithoutVouchersShowsNoPriceAndOnlyShakes) {
    // 500000 coins would cover the other vendor tests' fees, so the dimming comes from the missing
    // fee and not from a low balance.
    Open(std::vector<PayoutOptionData>{}, std::vector<VoucherVendorData>{Vendor("Empty", {})}, 1.0f, 500000);
    // at() throws on an empty list, so a missing tile ends the test here instead of reading past
    // the end.
    auto* vendor = Vouchers()->VisibleTiles().at(0);
    EXPECT_EQ(vendor->_priceText->text, "");
    EXPECT_FLOAT_EQ(vendor->_canvasGroup->alpha, kUnaffordableAlpha);
    Click(vendor->Object());
    world->RunFor(0.5);
    EXPECT_EQ(Active(), &states->cashoutScreen);
}

TEST_F(CashoutScreenTest, ThePopupShowsTheButtonsItsOptionAsksFor) {
    struct Case {
        const char* name;
        std::optional<PayoutOptionData> option;
        bool emailStored;
        bool signedIn;
        const char* shown;
    };
    PayoutOptionData visa = Option(4, "Visa", "tremendous");
    PayoutOptionData paypal = Option(1, "PayPal", "paypal");
    // Neither brand nor provider says PayPal here, so the sign-in containers can come from the
    // flag alone.
    PayoutOptionData required = Option(5, "Wallet", "tremendous");
    required.require_paypal_login = true;
    const char* containers[] = {"NonSponsored", "Sponsored", "PaypalLogin", "PaypalLoggedIn"};
    // An empty option stands for a voucher. A stored e-mail does not replace the sign-in: the
    // fourth case has one and still shows the login button. The signed-in flag is what moves the
    // popup to "PaypalLoggedIn".
    for (const auto& c : std::vector<Case>{{"voucher", std::nullopt, false, false, "NonSponsored"},
                                           {"sponsored", visa, false, false, "Sponsored"},
                                           {"PayPal by brand", paypal, false, false, "PaypalLogin"},
                                           {"e-mail, not signed in", paypal, true, false, "PaypalLogin"},
                                           {"required and signed in", required, true, true, "PaypalLoggedIn"}}) {
        SCOPED_TRACE(c.name);
        Open(std::vector<PayoutOptionData>{}, std::nullopt, 2.0f, 200000);
        // Reads the option's id, so a case that stores an e-mail must also have an option.
        if (c.emailStored) StoreEmail(c.option->id, "dev.user@example.test");
        // Stored before the popup is activated, because the buttons are checked without any later
        // refresh.
        storage->storedPaypalLoggedIn.SetValue(c.signedIn);
        states->providerOption.Activate(c.option ? ProviderOptionData::ForPayoutOption(*c.option)
                                                 : ProviderOptionData::ForVoucher(Vendor("Coffee House", {}),
                                                                                  Voucher(501, 12500)),
                                        false);
        world->RunFor(0.5);
        // Goes through all four containers, so a case also fails when a second one is left
        // showing.
        for (const char* name : containers)
            EXPECT_EQ(world->FindObject(name, true)->ActiveSelf(), std::string(name) == c.shown) << name;
        const auto cost = world->FindObject("Cost", true)->GetComponent<engine::Text>()->text;
        // A payout option costs the whole balance, the 200000 coins passed to Open, while a
        // voucher costs its own fee of 12500.
        EXPECT_EQ(cost, c.option ? "Cost: 200,000<space=7px><sprite name=\"coin\">"
                                 : "Cost: 12,500<space=7px><sprite name=\"coin\">");
    }
    // Compared as a difference because the bridge is one shared instance and may already hold
    // opened pages. The last case's popup is still up at this point.
    const auto before = engine::PlatformBridge::Instance().OpenedUrls().size();
    world->FindObject("PaypalLoginButton", true)->GetComponent<engine::Button>()->onClick.Raise();
    EXPECT_TRUE(PaypalSystem::Instance()->IsWaitingForPaypal()) << "the sign-in button starts the sign-in";
    EXPECT_EQ(engine::PlatformBridge::Instance().OpenedUrls().size(), before + 1) << "its page opens";
}

TEST_F(CashoutScreenTest, EachOpeningLogsItsAccessAndOnlyARealScrollLogsOnce) {
    Open(std::vector<PayoutOptionData>{}, std::nullopt, 1.0f, 1000);
    auto* scroll = world->FindObject("VoucherScroll", true)->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // `moves` moves of `step` one frame apart (the first starts the sampler,
    // so it counts moves - 1 steps), then the sampling window runs out.
    auto scrollBy = [&](int moves, float step) {
        float position = scroll->VerticalNormalizedPosition();
        // Heads for the farther end, which leaves the most room before the position would run out
        // of the range 0 to 1.
        const float direction = position > 0.5f ? -1.0f : 1.0f;
        for (int i = 0; i < moves; ++i) {
            position += direction * step;
            scroll->SetVerticalNormalizedPosition(position);
            scroll->onValueChanged.Raise(scroll->NormalizedPosition());
            // One frame per move lets the sampler see separate steps instead of a single jump.
            world->RunFrames(1);
        }
        // Runs the window out, so that the next call is judged by itself and does not add to this
        // one.
        world->RunFor(1.2);
    };
    // Three moves count as two steps. Their travel of 2 * 0.25 = 0.5 is ample, so the number of
    // steps is what fails.
    scrollBy(3, 0.25f);
    EXPECT_EQ(EventsNamed("cashout_screen", "status", "vertical_scroll"), 0) << "two steps are not a scroll";
    // Six moves count as five steps, enough in number, but 5 * 0.008 = 0.04 is too short a way.
    scrollBy(6, 0.008f);
    EXPECT_EQ(EventsNamed("cashout_screen", "status", "vertical_scroll"), 0) << "0.04 of travel is not a scroll";
    // Four moves count as three steps with 3 * 0.02 = 0.06 of travel, which passes both
    // conditions.
    scrollBy(4, 0.02f);
    EXPECT_EQ(EventsNamed("cashout_screen", "status", "vertical_scroll"), 1);
    scrollBy(4, 0.02f);
    EXPECT_EQ(EventsNamed("cashout_screen", "status", "vertical_scroll"), 1) << "once while the screen lives";
    EXPECT_EQ(EventsNamed("cashout_screen", "status", "horizontal_scroll"), 0);

    // Leaving and opening again must log a second access, unlike the scroll event, which is not
    // repeated while the screen lives.
    ui->OnBack();
    world->RunFor(0.5);
    states->cashoutScreen.Activate(false);
    world->RunFor(0.5);
    EXPECT_EQ(EventsNamed("cashout_screen", "status", "access"), 2);
}

TEST_F(CashoutScreenTest, TheClassicLayoutsFunnelStepsFollowTheCashValue) {
    BuildProcess();
    cashout->SetData(BalanceData{});  // no cash to take out
    engine::SceneObject* node = nullptr;
    world->Build([&] { node = world->CreateObject("Funnel"); });
    auto& popup = node->AddComponent<CashoutPopupFunnelEvent>();
    auto& type = node->AddComponent<CashoutTypePopupFunnelEvent>();
    // Activated by hand, after the balance is set, because the chosen step depends on the cash
    // value at that moment.
    popup.Activate();
    type.Activate();
    EXPECT_EQ(EventsNamed("funnel_event", "step", "timer_screen_displayed"), 1);
    EXPECT_EQ(EventsNamed("funnel_event", "step", "choose_cash_or_charity"), 1);
}

TEST_F(CashoutScreenTest, TheTextsFollowTheCashValueAndTheDisclaimerShowsOnlyForAnAmazonOption) {
    BuildProcess();
    cashout->SetData(BalanceData{});  // no cash yet
    engine::SceneObject* node = nullptr;
    engine::SceneObject* container = nullptr;
    engine::SceneObject* button = nullptr;
    world->Build([&] {
        node = world->CreateObject("CashoutTexts");
        node->AddComponent<engine::Text>();
        container = node->CreateChild("Disclaimer");
        container->AddComponent<engine::Text>();
        button = container->CreateChild("DisclaimerButton");
        button->AddComponent<engine::Button>();
    });
    auto& changer = node->AddComponent<UI_CashoutAvailableTextChanger>();
    changer._cashoutAvailableKey = "ok";
    changer._cashoutUnavailableKey = "loading";
    // The brackets show that the localized text went through the format and was not written as it
    // is.
    changer._format = "[{0}]";
    changer.Activate();
    EXPECT_EQ(changer.Component()->text, "[" + LocalizationSystem::Localize("loading") + "]");
    BalanceData cash;
    cash.cashout = 2.10f;
    cashout->SetData(cash);
    server->OnBalanceUpdate.Raise();
    EXPECT_EQ(changer.Component()->text, "[" + LocalizationSystem::Localize("ok") + "]") << "again on a balance update";
    // The earnings text below is added to this same node, which has a single Text, so the changer
    // is switched off before another component writes there.
    changer.Deactivate();

    engine::SceneObject* frequencyNode = nullptr;
    world->Build([&] { frequencyNode = node->CreateChild("Frequency"); });
    frequencyNode->AddComponent<engine::Text>();
    auto& frequency = frequencyNode->AddComponent<UI_CashoutFrequencyLocalizedText>();
    frequency._localizationKey = "withdraw_from";  // "from {0}"
    frequency.ApplyLocalization();
    // The expected text is built from the service's own frequency, so the test fixes how the two
    // are joined and not the wording of the interval.
    EXPECT_EQ(frequency.Component()->text, "from " + cashout->GetLocalizedCashoutFrequency());

    auto& total = node->AddComponent<UI_TotalEarningsText>();
    total.UpdateView();
    EXPECT_EQ(total.Component()->text, "$2.10") << "nothing paid out yet: the cash value";

    auto& view = node->AddComponent<UI_ProviderDisclaimerView>();
    // These nodes do not come from the screen's builder, so the references are set by hand before
    // the view is activated.
    view._disclaimerContainer = container->SelfRef();
    view._disclaimerText = engine::RefTo(container->GetComponent<engine::Text>());
    auto& disclaimerButton = button->AddComponent<UIButton_DisclaimerButton>();
    disclaimerButton._genericPopupState = &states->genericPopup;

    auto& status = server->MutableResponseCheckStatus();
    status = StatusData{};
    status->payout_options = std::vector<PayoutOptionData>{Option(5, "PayPal", "paypal")};
    view.Activate();
    EXPECT_FALSE(container->ActiveSelf());
    button->GetComponent<engine::Button>()->onClick.Raise();
    world->RunFor(0.5);
    EXPECT_NE(Active(), &states->genericPopup) << "no Amazon option, no disclaimer";

    PayoutOptionData amazon = Option(4, "Amazon", "tremendous");
    amazon.reward_name = "AMAZON.com Gift Card";
    amazon.disclaimer = "<b>Terms</b> apply";
    // The copy shares the disclaimer text, so the brand name in the title is what tells which
    // option was taken: "Amazon Disclaimer" and not "Amazon UK Disclaimer".
    PayoutOptionData second = amazon;
    second.id = 2;
    second.brand_name = "Amazon UK";
    // The answer's first Amazon option, though another has the smaller id.
    status->payout_options = std::vector<PayoutOptionData>{Option(5, "PayPal", "paypal"), amazon, second};
    // Activated again so that the view takes up the new options.
    view.Activate();
    EXPECT_TRUE(container->ActiveSelf());
    EXPECT_EQ(container->GetComponent<engine::Text>()->text, "Amazon Disclaimer");
    button->GetComponent<engine::Button>()->onClick.Raise();
    world->RunFor(0.5);
    EXPECT_EQ(Active(), &states->genericPopup);
    // The disclaimer arrives as HTML and must reach the popup converted to the engine's rich text.
    EXPECT_EQ(states->genericPopup.Data.overrideInfoText, StringExtensions::HtmlToRichText(amazon.disclaimer));
    EXPECT_EQ(states->genericPopup.Data.overrideFontSize, 30.0f);
}

}  // namespace
}  // namespace trelvik::testing
