#pragma once

#include <map>
#include <string>

#include "engine/events/Event.h"

namespace trelvik {

enum class EmbeddedApp { None = 0, Trelvik = 1, Plimsa = 2, Ravelin = 3, Morvetta = 4 };

// The shared tables of the apps that run in this process: the app itself and
// the maker's embedded games.
struct EmbedSupportSettings {
    // The first scene of each app. "Trelvik" stands for the app's own scenes.
    static const std::map<EmbeddedApp, std::string>& AppScenes();
    static const std::map<EmbeddedApp, std::string>& AppBundleIds();
    static const std::map<EmbeddedApp, std::string>& StorageKeyIds();
    static const std::map<EmbeddedApp, std::string>& AppVersions();
    // The first scene of an app; None counts as the app itself.
    static const std::string& FirstSceneOf(EmbeddedApp app);
};

// Which app's scenes run or are about to run, and the event of leaving one.
class EmbedSupportNotifier {
public:
    static inline EmbeddedApp CurrentApp = EmbeddedApp::Trelvik;

    static engine::Event<EmbeddedApp>& OnAppClosed();
    // Raises OnAppClosed with CurrentApp.
    static void NotifyAppClosed();
};

}  // namespace trelvik
