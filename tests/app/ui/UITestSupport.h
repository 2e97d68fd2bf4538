#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/AppUIPrefabs.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "app/ui/states/UIState.h"
#include "app/ui/states/UIStateOverlay.h"
#include "app/ui/states/UIStatePopup.h"
#include "app/ui/transitions/UIFaderPopup.h"
#include "app/ui/transitions/UIFaderScreen.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "kits/KitRegistry.h"
#include "kits/crash/SimulatedCrashReportKit.h"
#include "tests/support/TestScreens.h"

namespace trelvik::testing {

// A view that counts its activations and runs a hook on each.
class RecordingView : public UIBehaviourComponent {
public:
    int activations = 0;
    int deactivations = 0;
    std::function<void()> onActivate;

    void Activate() override {
        UIBehaviourComponent::Activate();
        ++activations;
        if (onActivate) onActivate();
    }
    void Deactivate() override {
        UIBehaviourComponent::Deactivate();
        ++deactivations;
    }
};

// A component type a test lists for the behaviours to switch.
class SwitchedComponent : public engine::Component {};

// A world with the UI system, both faders and an event system on a
// 1000 × 2000 screen; states are the fixture's own assets and outlive the
// world. A screen's content covers its canvas; a popup's is 600 × 400 in the
// middle, so the fader around it can be tapped.
class UIFixture : public ::testing::Test {
protected:
    UIState a{"A"};
    UIState b{"B"};
    UIState c{"C"};
    UIStatePopup p1{"P1"};
    UIStatePopup p2{"P2"};
    UIStateOverlay overlay{"Overlay"};

    std::shared_ptr<kits::SimulatedCrashReportKit> crash = std::make_shared<kits::SimulatedCrashReportKit>();
    std::unique_ptr<engine::World> world;
    TR_UISystem* ui = nullptr;
    UIFaderScreen* screenFader = nullptr;
    UIFaderPopup* popupFader = nullptr;

    void SetUp() override {
        kits::Registry::CrashReports.Install(crash);
        world = std::make_unique<engine::World>();
        engine::Screen::Of(*world).SetSize(1000, 2000);
        world->Build([&] {
            ui = &world->CreateObject("TR_UISystem")->AddComponent<TR_UISystem>();
            ui->_behaviourToActivate = {ComponentType::Of<engine::GraphicRaycaster>("GraphicRaycaster"),
                                        ComponentType::Of<SwitchedComponent>("SwitchedComponent")};
            screenFader = AppUIPrefabs::ScreenFader(*world)->GetComponent<UIFaderScreen>();
            popupFader = AppUIPrefabs::PopupFader(*world)->GetComponent<UIFaderPopup>();
            AppUIPrefabs::EventSystem(*world);
        });
    }

    void TearDown() override {
        world.reset();
        kits::Registry::Reset();
    }

    // A canvas named after the state, with its content and behaviour.
    UIBehaviour& AddState(UIStateBase& state, int sortingOrder,
                          const std::function<void(engine::Node&)>& fill = {}) {
        UIBehaviour* made = nullptr;
        world->Build([&] {
            auto [canvasNode, canvasPtr, content] = trelvik::testing::BuildStateScreen(*world, state, sortingOrder);
            auto& canvas = *canvasPtr;
            canvasNode->AddComponent<SwitchedComponent>();
            engine::Node* button = content->CreateChild("Button");
            button->AddComponent<engine::Image>();
            button->AddComponent<engine::Button>();
            button->CreateChild("Label")->AddComponent<engine::Text>().text = state.Name();
            made = &canvasNode->AddComponent<UIBehaviour>();
            made->_activeState = &state;
            made->_uiStateData = UIStateData(content, &canvas);
            if (fill) fill(*content);
        });
        return *made;
    }

    // The usual set: screens A, B, C at order 10, popups P1 and P2.
    void AddAll() {
        for (UIStateBase* state : std::vector<UIStateBase*>{&a, &b, &c, &p1, &p2}) AddState(*state, 10);
    }

    static engine::Canvas* CanvasOf(const UIStateBase& state) {
        return UIStateBase::StateDataOf(&state).Canvas();
    }
    static engine::Node* ContentOf(const UIStateBase& state) {
        return UIStateBase::StateDataOf(&state).Content();
    }
    static int OrderOf(const UIStateBase& state) { return CanvasOf(state)->sortingOrder; }
    // The state's canvas is drawn.
    static bool Shown(const UIStateBase& state) { return CanvasOf(state)->Enabled(); }
    static bool IsOpen(const UIStateBase& state) { return UIBehaviour::Mapped(&state)->IsOpen(); }

    // Long enough for every transition to end.
    void Settle() { world->RunFor(1.0); }
};

}  // namespace trelvik::testing
