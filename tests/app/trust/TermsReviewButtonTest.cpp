#include <gtest/gtest.h>

#include <vector>

#include "app/trust/ConsentManagementSystem.h"
#include "app/trust/UI_TermsReviewButton.h"
#include "engine/ui/EventSystem.h"
#include "tests/app/ui/UITestSupport.h"

namespace trelvik::testing {
namespace {

// The review button on popup P1 over screen A: the terms the user reviews
// open once the popup is gone, over the screen beneath it (here the
// consent system's own terms screen, as the platform is not initialised).
TEST_F(UIFixture, TheTermsReviewButtonGoesBackThenOpensTheConsentLayer) {
    engine::Node* button = nullptr;
    AddState(a, 10);
    AddState(p1, 10, [&](engine::Node& content) { button = content.Find("Button"); });
    ConsentManagementSystem* consent = nullptr;
    world->Build([&] {
        consent = &world->CreateObject("ConsentManagementSystem")->AddComponent<ConsentManagementSystem>();
        button->AddComponent<UI_TermsReviewButton>();
    });
    std::vector<const UIStateBase*> activeWhenShown;
    consent->SetScreens([&](ConsentManagementSystem&) { activeWhenShown.push_back(ui->ActiveState()); }, {});
    a.Activate(false);
    Settle();
    p1.Activate(false);
    Settle();

    engine::EventSystem::Current(*world)->TapNode(*button);
    EXPECT_EQ(ui->ActiveState(), &a);
    EXPECT_EQ(activeWhenShown, std::vector<const UIStateBase*>{&a});
}

}  // namespace
}  // namespace trelvik::testing
