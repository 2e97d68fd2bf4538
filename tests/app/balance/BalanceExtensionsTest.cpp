/*
 * Checks how an amount becomes money text: a symbol looked up from a currency code, followed by
 * the amount in a number format. The fixture gives each test a fresh world holding a three-entry
 * symbol dictionary. The tests pass the currency in, or leave it to the CashoutController of that
 * world, and one test swaps in an empty world to reach the fallbacks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/balance/BalanceExtensions.h"
#include "app/cashout/CashoutController.h"
#include "app/records/backend/StatusData.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "engine/scene/World.h"
#include "kits/KitRegistry.h"
#include "kits/crash/SimulatedCrashReportKit.h"

namespace trelvik {
namespace {

class BalanceExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        kits::Registry::CrashReports.Install(std::make_shared<kits::SimulatedCrashReportKit>());
        world = std::make_unique<engine::World>();
        config = &world->CreateObject("TR_RemoteConfigSystem")->AddComponent<TR_RemoteConfigSystem>();
        config->currency_symbols.value = {{"USD", "$"}, {"GBP", "£"}, {"BRL", "R$"}};
    }
    void TearDown() override {
        // The world goes first, so its components are destroyed while the registry still holds the
        // crash report kit.
        world.reset();
        kits::Registry::Reset();
    }
    std::unique_ptr<engine::World> world;
    // Owned by the world, so it dangles once the world is reset; a test that builds a second world
    // must not use it.
    TR_RemoteConfigSystem* config = nullptr;
};

TEST_F(BalanceExtensionsTest, MoneyIsTheCurrencySymbolFollowedByTheGroupedAmount) {
    struct Row {
        std::optional<std::string> currency;
        float amount;
        const char* format;
        const char* text;
    };
    // Grouping has to follow rounding: 999.6 under N0 first becomes 1000 and then "1,000". The
    // amounts 2.5 and 1234.5 are exact in a float, so they are true ties; rounding to even would
    // give 2 and 1,234 instead.
    const std::vector<Row> rows = {
        {"", 12.5f, "F2", "$12.50"},
        {std::nullopt, 12.5f, "F2", "$12.50"},
        {"USD", 12.5f, "F2", "$12.50"},
        {"GBP", 3.0f, "F2", "£3.00"},
        {"BRL", 0.25f, "F2", "R$0.25"},
        {"EUR", 12.5f, "F2", "EUR 12.50"},    // not in the dictionary: the code and a blank
        {"USD", 1234.5f, "F2", "$1,234.50"},  // thousands are grouped, as the cash value text shows them
        {"USD", 1234567.0f, "F2", "$1,234,567.00"},
        {"USD", 999.6f, "N0", "$1,000"},
        {"USD", 1234.5f, "N0", "$1,235"},  // a whole amount's half goes away from zero
        {"USD", 2.5f, "N0", "$3"},
        {"USD", -2.5f, "N0", "$-3"},
        {"USD", 7.125f, "F1", "$7.1"},
        {"USD", -5.0f, "F2", "$-5.00"},
        {"USD", 5.0f, "bogus", "$5.00"},
        {"USD", 0.0f, "F2", "$0.00"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(BalanceExtensions::FormatBalance(row.amount, row.currency, row.format), row.text);
    }
}

TEST_F(BalanceExtensionsTest, WithoutTheDictionaryACodeIsWrittenOutAndTheDefaultIsTheDollar) {
    // Without this reset the assignment below would build the new world while the old one,
    // dictionary included, was still alive.
    world.reset();
    world = std::make_unique<engine::World>();
    EXPECT_EQ(BalanceExtensions::GetCurrencySymbol("USD"), "USD ");
    EXPECT_EQ(BalanceExtensions::GetCurrencySymbol(""), "$");
    EXPECT_EQ(BalanceExtensions::FormatBalance(2.0f), "$2.00") << "no cashout controller, no currency: the dollar";
}

TEST_F(BalanceExtensionsTest, TheShortFormUsesTheUsersCurrencyWithTwoDecimals) {
    auto* cashout = &world->CreateObject("CashoutController")->AddComponent<CashoutController>();
    EXPECT_EQ(BalanceExtensions::FormatBalance(12.5f), "$12.50") << "US dollars until the backend says otherwise";
    StatusData status;
    status.currency = "GBP";
    // Neither call passes a currency, so the pound sign comes from the status set here.
    cashout->SetData(status);
    EXPECT_EQ(BalanceExtensions::FormatBalance(1500.0f), "£1,500.00");
}

}  // namespace
}  // namespace trelvik
