/*
 * Clears the persistent scene between two apps, then loads the first scene of the next one. Start
 * launches one routine that spreads the work over frames: leftover root objects outside the ignore
 * list are destroyed after the first wait, and three more waits follow before the load. CurrentApp
 * must hold the destination by then, because it is read only at the last step.
 */
#include "app/earning/embed/EmbedSupportTransitionController.h"

#include "app/core/logging/ChannelLoggers.h"
#include "app/earning/embed/EmbedSupportSceneHandler.h"
#include "app/earning/embed/EmbedSupportSettings.h"
#include "engine/scene/World.h"

namespace trelvik {

const std::set<std::string>& EmbedSupportTransitionController::ObjectsIgnored() {
    static const std::set<std::string> names = {"Firebase Services", "Usercentrics",       "IAPUtil",
                                                "System_Storage",    "System_Localization", "Dispatcher",
                                                "ReinitSystem",      "LoggersDispatcher"};
    return names;
}

void EmbedSupportTransitionController::Start() { StartRoutine(Transition()); }

engine::Routine EmbedSupportTransitionController::Transition() {
    co_await engine::NextFrame();
    engine::World& world = GetWorld();
    for (engine::SceneObject* root : world.RootObjects()) {
        if (root->SceneName() != engine::World::kPersistentScene) continue;
        // The match is on the exact object name, so a shared object that gets renamed would be
        // destroyed here.
        if (ObjectsIgnored().count(root->Name())) continue;
        // Copied so that the log callback owns its text and does not depend on root, which is
        // destroyed next.
        const std::string name = root->Name();
        TrelvikLogger::Log([name] { return "EmbedTransition: destroying " + name; });
        world.Destroy(root);
    }
    co_await engine::NextFrame();
    // Unused assets and garbage: nothing is held by the headless engine.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    EmbedSupportSceneHandler::LoadScene(world, EmbedSupportSettings::FirstSceneOf(EmbedSupportNotifier::CurrentApp));
}

}  // namespace trelvik
