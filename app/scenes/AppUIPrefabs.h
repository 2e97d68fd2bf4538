#pragma once

#include <string>

#include "app/scenes/AppUIStates.h"
#include "engine/scene/World.h"
#include "engine/ui/Node.h"

namespace trelvik {

// The templates of the app's UI objects that the scene builders place: the
// designer data of each screen (its canvas, content and texts) and of the
// faders and the event system.
struct AppUIPrefabs {
    // The input router that taps go through.
    static engine::Node* EventSystem(engine::World& world);
    // The loading screen, with the loading text holder.
    static engine::Node* LoadingScreen(engine::World& world, AppUIStates& states);
    // The home screen: a scroll view whose content holds the top container
    // (one of three top bars), the offline banner and the goal bar, and the
    // navigation bar below it.
    static engine::Node* HomeScreen(engine::World& world, AppUIStates& states);
    // The layer the flying coins are drawn on, over every screen, and its controller.
    static engine::Node* CoinsAnimation(engine::World& world);
    // The dark layers of leaving screens and of popups.
    static engine::Node* ScreenFader(engine::World& world);
    static engine::Node* PopupFader(engine::World& world);
    // The shared screen of the app-wide messages: icon, title, text, a main
    // and a secondary button, the support and the cancel button.
    static engine::Node* GenericScreen(engine::World& world, AppUIStates& states);
    // The same drawing another generic screen state (one a flow opens over
    // the shared one).
    static engine::Node* GenericScreen(engine::World& world, UIGenericScreenState& state, const std::string& name);
    // A generic popup drawing the given state: icon, title, text, the main
    // button and a close (cancel) button that the back key presses.
    static engine::Node* GenericPopup(engine::World& world, UIGenericPopupState& state, const std::string& name);
    // The consent screens: title, info text, a line that depends on the
    // consent flow, and two buttons (accept and reject on the terms screen,
    // accept and confirm the refusal on the deny-confirmation screen).
    static engine::Node* TermsScreen(engine::World& world, AppUIStates& states);
    static engine::Node* ConfirmDenialScreen(engine::World& world, AppUIStates& states);
    // The first-run tutorial: three slides (picture, title, subtitle) on two
    // panels that slide in by turns over a fader, each with its next and skip
    // buttons.
    static engine::Node* TutorialScreen(engine::World& world, AppUIStates& states);
    // The highlight tutorial's popup: a clear overlay over the popup fader
    // with the pulsing hand.
    static engine::Node* HighlightTutorialPopup(engine::World& world, AppUIStates& states);
};

}  // namespace trelvik
