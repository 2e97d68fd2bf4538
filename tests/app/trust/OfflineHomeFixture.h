#pragma once

// The whole app booted offline (consent refused) to its home screen, with
// the string table in English: the screens of the trust folder opened and
// tapped as a user does.

#include <gtest/gtest.h>

#include <string>

#include "app/scenes/AppUIStates.h"
#include "app/startup/ReinitSystem.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "tests/app/startup/StartupTestSupport.h"

namespace trelvik::testing {

class OfflineHomeFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        BootAnswering(false);
        ASSERT_TRUE(world->RunUntil(
            [] { return ReinitSystem::Instance() && ReinitSystem::Instance()->IsInitialized(); }, 60));
        world->RunFor(1);
        ASSERT_EQ(ActiveState(), &States().home);
    }

    AppUIStates& States() { return AppUIStates::Of(*world); }
    UIStateBase* ActiveState() const { return TR_UISystem::Instance()->ActiveState(); }

    static engine::Node* Content(const UIStateBase& state) {
        auto* behaviour = UIBehaviour::Mapped(&state);
        return behaviour ? behaviour->GetUIStateData().Content() : nullptr;
    }
    static engine::Node* Find(const UIStateBase& state, const std::string& path) {
        auto* content = Content(state);
        return content ? content->Find(path) : nullptr;
    }
    static std::string TextOf(const UIStateBase& state, const std::string& path) {
        auto* node = Find(state, path);
        auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    // Taps the element as a finger does; true when the tap reached it.
    bool Tap(engine::Node* node) {
        auto* events = engine::EventSystem::Current(*world);
        const bool reached = node && events && events->TapNode(*node).clicked == node;
        world->RunFor(1);
        return reached;
    }
    void Open(UIStateBase& state) {
        state.Activate(false);
        world->RunFor(1);
    }
};

}  // namespace trelvik::testing
