#pragma once

#include "app/earning/embed/EmbedSupportSettings.h"
#include "app/earning/embed/TrelvikEmbeddedTutorialHandler.h"
#include "app/ui/elements/ButtonElement.h"
#include "engine/scene/World.h"

namespace trelvik {

// The button of an embedded game's screens that returns to the app: it ends
// every routine, tells the listeners that the game closes, makes the app the
// current one and loads the transition scene.
class ReturnToTrelvikButton : public ButtonElement {
public:
    // ---- designer data
    TrelvikEmbeddedTutorialHandler* _trelvikEmbeddedTutorialHandler = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnButtonClick() override;
};

// Starts an embedded game from the app: makes it the current app and loads
// the transition scene. Only the developer tools and tests call it.
struct EmbeddedGameLauncher {
    static void Launch(engine::World& world, EmbeddedApp app);
};

}  // namespace trelvik
