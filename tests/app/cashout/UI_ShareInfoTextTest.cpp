/*
 * Checks the share text against the sum of the successful payouts and the current cash. From one
 * dollar on, the text names that sum above the invitation; below it the invitation stands alone.
 * The data is set before the component is activated, and the text is read from the label beside
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cashout/UI_ShareInfoText.h"
#include "engine/ui/Text.h"
#include "tests/app/cashout/CashoutTestSupport.h"

namespace trelvik::testing {
namespace {

constexpr const char* kInvite = "Invite your friends and earn together!";

struct ShareCase {
    std::string name;
    std::vector<float> payouts;  // successful ones
    float cash;
    std::string text;
};

class ShareInfoTextTest : public CashoutTest, public ::testing::WithParamInterface<ShareCase> {
protected:
    // Puts the label and the share component on the same node, and keeps the label in the fixture
    // for the test to read.
    UI_ShareInfoText& AddShareText() {
        UI_ShareInfoText* made = nullptr;
        world->Build([&] {
            engine::SceneObject* node = world->CreateObject("ShareInfo");
            label = &node->AddComponent<engine::Text>();
            made = &node->AddComponent<UI_ShareInfoText>();
        });
        return *made;
    }

    engine::Text* label = nullptr;
};

TEST_P(ShareInfoTextTest, NamesTheEarningsFromAWholeDollarOn) {
    BuildCashout();
    LoadStrings();
    std::vector<Response_Payout> payouts;
    // The first argument here is the amount, not an id as in the history tests.
    for (float amount : GetParam().payouts) payouts.push_back(Payout(amount, "success"));
    cashout->SetData(Answer(100, GetParam().cash));
    cashout->SetPayouts(payouts);
    auto& text = AddShareText();
    text.Activate();
    EXPECT_EQ(label->text, GetParam().text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Totals, ShareInfoTextTest,
    ::testing::Values(
        ShareCase{"Nothing",                  {},                  0,     kInvite},
        ShareCase{"NinetyNineCents",          {0.99f},             0,     kInvite},
        ShareCase{"ADollar",                  {0.50f},             0.50f, std::string("You have already earned $1.00 with Trelvik.\n") + kInvite},
        ShareCase{"More",                     {5.00f, 2.50f},      1.25f, std::string("You have already earned $8.75 with Trelvik.\n") + kInvite}),
    [](const ::testing::TestParamInfo<ShareCase>& info) { return info.param.name; });
// clang-format on

}  // namespace
}  // namespace trelvik::testing
