/*
 * Loads a scene asynchronously and falls back in steps when that fails: one retry, then the app's
 * own first scene, then nothing more. Each step is a new Load started from the previous one's
 * callback.
 */
#include "app/earning/embed/EmbedSupportSceneHandler.h"

#include "app/core/logging/ChannelLoggers.h"
#include "app/earning/embed/EmbedSupportSettings.h"

namespace trelvik {

void EmbedSupportSceneHandler::LoadScene(engine::World& world, const std::string& name) { Load(world, name, 1); }

void EmbedSupportSceneHandler::Load(engine::World& world, const std::string& name, int attemptsLeft) {
    // The callback keeps this pointer, so the world must outlive the load and its retries.
    engine::World* target = &world;
    engine::AddressableSceneLoader::LoadSceneAsync(
        world, name, engine::LoadSceneMode::Single,
        [target, name, attemptsLeft](std::optional<engine::SceneHandle> handle) {
            if (handle) {
                // A scene of the same name is not unloaded; only its handle is replaced.
                if (CurrentSceneHandle && engine::AddressableSceneLoader::IsValid(*target, *CurrentSceneHandle) &&
                    CurrentSceneHandle->name != handle->name)
                    engine::AddressableSceneLoader::UnloadSceneAsync(*target, *CurrentSceneHandle);
                CurrentSceneHandle = handle;
                return;
            }
            TrelvikLogger::Log([name] { return "The scene " + name + " could not be loaded"; }, LogSeverity::Error);
            if (attemptsLeft > 0) {
                Load(*target, name, attemptsLeft - 1);
                return;
            }
            const std::string& own = EmbedSupportSettings::FirstSceneOf(EmbeddedApp::Trelvik);
            // Ends the chain: the own scene is not its own fallback. Another scene gets at most
            // three loads in all, two of itself and one of this.
            if (name == own) return;
            EmbedSupportNotifier::CurrentApp = EmbeddedApp::Trelvik;
            Load(*target, own, 0);
        },
        kLoadPriority);
}

}  // namespace trelvik
