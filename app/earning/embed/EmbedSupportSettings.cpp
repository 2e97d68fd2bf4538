/*
 * Keeps the fixed per-app tables of scenes, bundle ids, storage keys and versions, and announces
 * when an embedded app closes. The scene handler uses FirstSceneOf for its last fallback and sets
 * CurrentApp, which NotifyAppClosed later passes on.
 */
#include "app/earning/embed/EmbedSupportSettings.h"

namespace trelvik {

const std::map<EmbeddedApp, std::string>& EmbedSupportSettings::AppScenes() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The other tables work the same way.
    static const std::map<EmbeddedApp, std::string> table = {{EmbeddedApp::Trelvik, "Trelvik"},
                                                             {EmbeddedApp::Plimsa, "Plimsa"},
                                                             {EmbeddedApp::Ravelin, "RVN_Loading"},
                                                             {EmbeddedApp::Morvetta, "MRV_Loading"}};
    return table;
}

const std::map<EmbeddedApp, std::string>& EmbedSupportSettings::AppBundleIds() {
    static const std::map<EmbeddedApp, std::string> table = {{EmbeddedApp::Trelvik, "com.trelvik.tessaro"},
                                                             {EmbeddedApp::Plimsa, "com.halvoric.plimsa"},
                                                             {EmbeddedApp::Ravelin, "com.halvoric.ravelin"},
                                                             {EmbeddedApp::Morvetta, "com.halvoric.morvetta"}};
    return table;
}

const std::map<EmbeddedApp, std::string>& EmbedSupportSettings::StorageKeyIds() {
    static const std::map<EmbeddedApp, std::string> table = {{EmbeddedApp::Trelvik, "trelvik"},
                                                             {EmbeddedApp::Plimsa, "plimsa"},
                                                             {EmbeddedApp::Ravelin, "ravelin"},
                                                             {EmbeddedApp::Morvetta, "morvetta"}};
    return table;
}

const std::map<EmbeddedApp, std::string>& EmbedSupportSettings::AppVersions() {
    static const std::map<EmbeddedApp, std::string> table = {{EmbeddedApp::Trelvik, "2.0.3"},
                                                             {EmbeddedApp::Plimsa, "2.7.0"},
                                                             {EmbeddedApp::Ravelin, "2.0.0"},
                                                             {EmbeddedApp::Morvetta, "2.3.3"}};
    return table;
}

const std::string& EmbedSupportSettings::FirstSceneOf(EmbeddedApp app) {
    const auto& scenes = AppScenes();
    const auto it = scenes.find(app);
    // An app without an entry gets the own app's scene. That entry must stay in the table, because
    // at() throws when the key is missing.
    return it != scenes.end() ? it->second : scenes.at(EmbeddedApp::Trelvik);
}

engine::Event<EmbeddedApp>& EmbedSupportNotifier::OnAppClosed() {
    // Created on first use, so listeners can register at any point of the start-up, and all
    // callers share one event.
    static engine::Event<EmbeddedApp> event;
    return event;
}

void EmbedSupportNotifier::NotifyAppClosed() {
    // Reports the value CurrentApp has at this moment, so it must still name the closing app when
    // this is called.
    if (OnAppClosed().ListenerCount() > 0) OnAppClosed().Raise(CurrentApp);
}

}  // namespace trelvik
