/*
 * Switches between the app and an embedded game by setting CurrentApp and loading the transition
 * scene, which reads CurrentApp to choose what to load. While enabled, the button is also
 * registered with the tutorial handler, if it has one.
 */
#include "app/earning/embed/ReturnToTrelvikButton.h"

#include "app/earning/embed/EmbedSupportTransitionController.h"

namespace trelvik {

void ReturnToTrelvikButton::OnEnable() {
    ButtonElement::OnEnable();
    if (_trelvikEmbeddedTutorialHandler) _trelvikEmbeddedTutorialHandler->AddReturnToTrelvikButton(*this);
}

void ReturnToTrelvikButton::OnDisable() {
    if (_trelvikEmbeddedTutorialHandler) _trelvikEmbeddedTutorialHandler->RemoveReturnToTrelvikButton(*this);
    ButtonElement::OnDisable();
}

void ReturnToTrelvikButton::OnButtonClick() {
    engine::World& world = GetWorld();
    world.Routines().KillAll();
    // Must run before CurrentApp changes: the event carries CurrentApp, so listeners would
    // otherwise be told that Trelvik closed.
    EmbedSupportNotifier::NotifyAppClosed();
    EmbedSupportNotifier::CurrentApp = EmbeddedApp::Trelvik;
    world.LoadScene(EmbedSupportTransitionController::kSceneName, engine::LoadSceneMode::Single);
}

void EmbeddedGameLauncher::Launch(engine::World& world, EmbeddedApp app) {
    EmbedSupportNotifier::CurrentApp = app;
    world.LoadScene(EmbedSupportTransitionController::kSceneName, engine::LoadSceneMode::Single);
}

}  // namespace trelvik
