#include <gtest/gtest.h>

#include <memory>

#include "app/backend/Server.h"
#include "app/backend/UI_LoadingElementBase.h"
#include "engine/net/ScriptedHttpClient.h"
#include "tests/app/ui/UITestSupport.h"

namespace trelvik::testing {
namespace {

constexpr engine::Color kLoading{1, 0, 0, 1};
constexpr engine::Color kIdle{0, 1, 0, 1};

// Screen A holds a spinner shown while loading, a counter shown while not,
// and a text coloured by the loading state; B is another screen.
class LoadingElements : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        world->Build([&] {
            server = &world->CreateObject("Server")->AddComponent<Server>();
            server->SetHttpClient(std::make_shared<engine::ScriptedHttpClient>());
        });
        AddState(a, 10, [&](engine::Node& content) {
            spinner = content.CreateChild("Spinner");
            idle = content.CreateChild("Idle");
            auto& activator = content.CreateChild("Activator")->AddComponent<UI_LoadingElementActivator>();
            activator._hasActiveObject = true;
            activator._loadingActiveObject = spinner->SelfRef();
            activator._hasInactiveObject = true;
            activator._loadingInactiveObject = idle->SelfRef();
            // Designed without an inactive object: the idle look is left alone.
            halfSpinner = content.CreateChild("HalfSpinner");
            auto& half = content.CreateChild("HalfActivator")->AddComponent<UI_LoadingElementActivator>();
            half._hasActiveObject = true;
            half._loadingActiveObject = halfSpinner->SelfRef();
            half._loadingInactiveObject = idle->SelfRef();
            engine::Node* textNode = content.CreateChild("Balance");
            text = &textNode->AddComponent<engine::Text>();
            auto& colour = textNode->AddComponent<UI_BalanceTextLoading>();
            colour._loadingActiveColor = kLoading;
            colour._loadingInactiveColor = kIdle;
        });
        AddState(b, 10);
    }

    void ExpectLoadingLook(bool loading) const {
        EXPECT_EQ(spinner->ActiveSelf(), loading);
        EXPECT_EQ(halfSpinner->ActiveSelf(), loading);
        EXPECT_EQ(idle->ActiveSelf(), !loading);
        EXPECT_EQ(text->color, loading ? kLoading : kIdle);
    }

    Server* server = nullptr;
    engine::Node* spinner = nullptr;
    engine::Node* halfSpinner = nullptr;
    engine::Node* idle = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(LoadingElements, FollowTheLoadingStateOnActivationAndOnEveryChangeWhileActive) {
    server->SetIsLoading(true);
    a.Activate(false);
    Settle();
    ExpectLoadingLook(true);
    server->SetIsLoading(false);
    ExpectLoadingLook(false);
    server->SetIsLoading(true);
    ExpectLoadingLook(true);

    b.Activate(false);
    Settle();
    server->SetIsLoading(false);
    EXPECT_TRUE(spinner->ActiveSelf()) << "a closed screen's elements do not follow";
    a.Activate(false);
    Settle();
    ExpectLoadingLook(false);
}

}  // namespace
}  // namespace trelvik::testing
