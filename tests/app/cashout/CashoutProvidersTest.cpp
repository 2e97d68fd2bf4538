/*
 * Checks the provider list of the classic cashout layout at two levels. The plain tests call
 * static helpers for limits, filtering, summary text and viewport height and need no world. The
 * fixture tests put options into the server's status answer and cash into a balance answer, open
 * the providers state, then type, click and let world time run. BuildList has to come first in
 * each of them, because it finds the list that the other helpers read.
 */
#include <gtest/gtest.h>

#include "app/cashout/providers/UI_CashoutProviders.h"
#include "app/scenes/CashoutClassicScreens.h"
#include "tests/app/cashout/HistoryTestSupport.h"

namespace trelvik::testing {
namespace {

// Leaving out the maximum keeps max_value empty, which the cases below expect to mean no upper
// limit.
PayoutOptionData Limited(int id, std::string brand, float minimum, std::optional<float> maximum = std::nullopt) {
    PayoutOptionData option = Option(id, std::move(brand), "tremendous", minimum);
    option.max_value = maximum;
    return option;
}

TEST(CashoutProviderLimitsTest, LimitsAreComparedInWholeCents) {
    // Cash equal to a bound is not locked. 4.99 against a minimum of 5 is 499 < 500 cents and
    // locks, while 4.99 against 4.99 is equal and stays open. A maximum of 20 locks 50 but not 20.
    const struct {
        float cashout;
        PayoutOptionData option;
        bool minimum, maximum;
    } cases[] = {
        {4.99f, Limited(1, "A", 5), true, false},
        {5.00f, Limited(1, "A", 5), false, false},
        {4.99f, Limited(1, "A", 4.99f), false, false},
        {50, Limited(1, "A", 5, 20.0f), false, true},
        {20, Limited(1, "A", 5, 20.0f), false, false},
        {50, Limited(1, "A", 5), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cashout);
        EXPECT_EQ(CashoutProviderLimits::LockedByMinimum(c.cashout, c.option), c.minimum);
        EXPECT_EQ(CashoutProviderLimits::LockedByMaximum(c.cashout, c.option), c.maximum);
    }
}

TEST(CashoutProviderLimitsTest, TheFilterKeepsOneKindInOrderAndIgnoresCase) {
    PayoutOptionData charity = Option(3, "Red Cross", "tremendous");
    charity.donation = true;
    const std::vector<PayoutOptionData> options{Option(1, "PayPal", "paypal"), charity, Option(2, "Visa", "visa"),
                                                Option(4, "Amazon", "tremendous")};
    const auto ids = [](const std::vector<PayoutOptionData>& list) {
        std::vector<int> out;
        for (const auto& o : list) out.push_back(o.id);
        return out;
    };
    // The input order is 1, 3, 2, 4. Dropping the charity must leave 1, 2, 4 as they stood, and an
    // empty search text removes nothing else.
    EXPECT_EQ(ids(CashoutProviderLimits::Filtered(options, false, "")), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(ids(CashoutProviderLimits::Filtered(options, false, "PAYPAL")), (std::vector<int>{1}));
    // The letter may stand anywhere in the name: it ends "Visa" and opens "Amazon", so a match on
    // the start alone would lose options 1 and 2.
    EXPECT_EQ(ids(CashoutProviderLimits::Filtered(options, false, "a")), (std::vector<int>{1, 2, 4}));
    EXPECT_TRUE(CashoutProviderLimits::Filtered(options, false, "zzz").empty());
    EXPECT_EQ(ids(CashoutProviderLimits::Filtered(options, true, "")), (std::vector<int>{3}));
    // Three names of the kind are cut to two plus an ellipsis; exactly two names, as on the next
    // line, get none.
    EXPECT_EQ(UI_ProvidersText::TextFor(options, false), "PayPal, Visa...");
    EXPECT_EQ(UI_ProvidersText::TextFor({options[0], options[2]}, false), "PayPal, Visa");
    EXPECT_EQ(UI_ProvidersText::TextFor(options, true), "Red Cross");
}

TEST(CashoutProviderLimitsTest, TheViewportFormulaIsGuardedAgainstAnEmptyScreen) {
    const engine::Vector2 reference{1080, 1920};
    EXPECT_FLOAT_EQ(UI_CashoutProvidersRecyclerView::ViewportHeight(reference, 1080, 1920, 1920), 1920);
    // The height grows by the ratio of the last two arguments: 2400 * 2400 / 2300 is about 2504.3.
    // With both at 1920, as above, the ratio is 1.
    EXPECT_FLOAT_EQ(UI_CashoutProvidersRecyclerView::ViewportHeight(reference, 1080, 2400, 2300),
                    2400 * 2400.f / 2300.f);
    EXPECT_FLOAT_EQ(UI_CashoutProvidersRecyclerView::ViewportHeight(reference, 0, 1920, 1920), 1920) << "W = 0";
    EXPECT_FLOAT_EQ(UI_CashoutProvidersRecyclerView::ViewportHeight(reference, 1080, 1920, 0), 1920) << "T = 0";
}

class CashoutProvidersTest : public HistoryTest {
protected:
    // Options, cash and config are all in place before the state opens, so the list is first shown
    // with the data under test.
    void BuildList(std::vector<PayoutOptionData> options, float cash, bool comingSoon = false) {
        BuildHistory(false);
        world->Build([&] { CashoutClassicScreens::Build(*world, *states); });
        config->enable_search_cashout.value = true;
        config->paypal_login_enabled.value = true;
        config->show_coming_soon_paypal.value = comingSoon;
        StatusData status;
        status.payout_options = std::move(options);
        server->MutableResponseCheckStatus() = status;
        BalanceData answer = Answer(0, cash);
        cashout->SetData(answer);
        // The donation list is a view of the same type, so the flag picks the one for ordinary
        // payouts.
        for (auto* view : world->FindAll<UI_CashoutProvidersRecyclerView>(true))
            if (!view->_donation) list = view;
        // Replaces the random pick by the last index, which makes the placeholder predictable:
        // with three options it names the third. It is set before the state opens so that the
        // opening uses it. n must be at least 1, since 0 - 1 wraps around for std::size_t.
        list->_random = [](std::size_t n) { return n - 1; };
        ui->ChangeState(&states->cashoutProviders, false);
        world->RunFor(0.5);
    }
    // Reads the filtered data behind the list, whereas ElementFor below searches the row objects
    // built from it.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& option : list->VirtualList()) names.push_back(option.brand_name);
        return names;
    }
    engine::InputField& Search() { return *list->_searchInputField.Get(); }
    // Returns null when no row shows the option, for instance after a search has filtered it out.
    // Rows without Data are skipped.
    UI_CashoutProvider* ElementFor(int id) {
        for (auto* element : list->Elements())
            if (element->Data && element->Data->id == id) return element;
        return nullptr;
    }

    // Null until BuildList has run.
    UI_CashoutProvidersRecyclerView* list = nullptr;
};

TEST_F(CashoutProvidersTest, TypingFiltersOnceAQuarterSecondAfterTheLastKeyAndClearingAtOnce) {
    BuildList({Option(1, "PayPal", "paypal"), Option(2, "Visa", "visa"), Option(3, "Amazon", "tremendous")}, 10);
    EXPECT_EQ(Names(), (std::vector<std::string>{"PayPal", "Visa", "Amazon"}));
    EXPECT_EQ(list->_searchPlaceholder.Get()->text, "e.g. Amazon");
    Search().SetText("p");
    world->RunFor(0.1);
    Search().SetText("pa");
    world->RunFor(0.1);
    Search().SetText("pay");
    // This makes 0.4 s since the first key but 0.2 s since the last one. Each key restarts the
    // wait, so the filter still holds; the next 0.1 s brings it to 0.3 s, past the quarter second.
    world->RunFor(0.2);
    EXPECT_EQ(Names().size(), 3u) << "0.2 s after the last key nothing changed yet";
    world->RunFor(0.1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"PayPal"}));
    EXPECT_EQ(list->CurrentSearchFilter(), "pay");
    Search().SetText("zzz");
    world->RunFor(0.3);
    EXPECT_TRUE(Names().empty());
    EXPECT_TRUE(list->Elements().empty());
    EXPECT_EQ(list->_searchPlaceholder.Get()->text, "e.g. Amazon") << "the placeholder stays";
    // No time runs between this and the check, so an update that waited for the delay would fail
    // here.
    Search().SetText("");
    EXPECT_EQ(Names().size(), 3u) << "clearing updates at once";
}

TEST_F(CashoutProvidersTest, ALockedProviderExplainsItsLimitAndAnotherGoesOnToTheDataFormWithTheSearchTracked) {
    // With 50 in cash, the maximum of 20 locks Amazon, while Visa and Target are above their
    // minimums and have no maximum.
    BuildList({Limited(1, "Visa", 5), Limited(2, "Amazon", 5, 20.0f), Limited(3, "Target", 1)}, 50);
    auto* amazon = ElementFor(2);
    ASSERT_TRUE(amazon);
    EXPECT_TRUE(amazon->_providerMaximumAmountText.Get()->Object().ActiveSelf());
    EXPECT_EQ(amazon->_providerMaximumAmountText.Get()->text, "(maximum $20.00)");
    EXPECT_FALSE(amazon->_providerMinimumAmountText.Get()->Object().ActiveSelf());
    amazon->OnClick();
    world->RunFor(0.5);
    EXPECT_EQ(ui->ActiveState(), &states->genericPopup);
    EXPECT_EQ(states->genericPopup.Data.overrideInfoText, "You can cash out at most $20.00 with this option.");
    EXPECT_EQ(states->genericPopup.Data.genericScreenData.buttonKey, "ok");
    ui->OnBack();
    world->RunFor(0.5);

    Search().SetText("vi");
    world->RunFor(0.3);
    // Drops the events of the set-up and of the locked click, so that the counts below cover the
    // successful choice alone.
    logged.clear();
    ASSERT_TRUE(ElementFor(1));
    ElementFor(1)->OnClick();
    world->RunFor(0.5);
    EXPECT_EQ(ui->ActiveState(), &states->cashoutData);
    ASSERT_TRUE(states->cashoutData.Data.payoutOption);
    EXPECT_EQ(states->cashoutData.Data.payoutOption->id, 1);
    EXPECT_TRUE(states->cashoutData.Data.hideProviderField);
    std::vector<std::string> names;
    for (const auto& [name, parameters] : logged) names.push_back(name);
    EXPECT_EQ(EventsNamed("cashout_process", "status", "provider_chosen"), 1);
    EXPECT_EQ(EventsNamed("cashout_search_used", "search_term", "vi"), 1);
    EXPECT_EQ(EventsNamed("cashout_search_used", "selected_provider", "Visa"), 1);
}

TEST_F(CashoutProvidersTest, AMinimumAboveTheCashIsShownAndExplained) {
    BuildList({Limited(1, "Visa", 5)}, 4.99f);
    auto* visa = ElementFor(1);
    ASSERT_TRUE(visa);
    EXPECT_EQ(visa->_providerMinimumAmountText.Get()->text, "(minimum $5.00)");
    visa->OnClick();
    world->RunFor(0.5);
    EXPECT_EQ(states->genericPopup.Data.overrideInfoText, "You need at least $5.00 to cash out with this option.");
}

TEST_F(CashoutProvidersTest, ElementsStackBelowTheComingSoonEntry) {
    BuildList({Option(1, "A", "a"), Option(2, "B", "b"), Option(3, "C", "c")}, 10, true);
    EXPECT_FLOAT_EQ(list->ComingSoonHeight(), 200);
    auto* third = ElementFor(3);
    ASSERT_TRUE(third);
    // Rows are 296 apart and two stand above the third, so its offset is -(200 + 592) = -792.
    EXPECT_FLOAT_EQ(third->Object().Rect().anchoredPosition.y, -(200 + 296 * 2));
    EXPECT_FLOAT_EQ(list->Object().GetComponent<engine::ScrollRect>()->Content()->Rect().sizeDelta.y, 1018);
}

}  // namespace
}  // namespace trelvik::testing
