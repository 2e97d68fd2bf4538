#pragma once

#include <memory>

#include "app/core/sound/AudioCollection.h"
#include "app/ui/generic/GenericPopupData.h"
#include "app/ui/generic/GenericScreenData.h"
#include "engine/scene/World.h"

namespace trelvik {

// The designer-made descriptions of the app's generic screens and popups and
// the interface sounds, made once per run (world) and shared by the scenes.
class AppScreenDescriptions {
public:
    explicit AppScreenDescriptions(engine::World& world);
    static AppScreenDescriptions& Of(engine::World& world) { return world.GetService<AppScreenDescriptions>(); }

    GenericScreenDataState noInternet;
    GenericScreenDataState serverError;
    GenericScreenDataState serverErrorBan;
    GenericScreenDataState restricted;
    GenericScreenDataState restrictedRegion;
    GenericScreenDataState maximizeEarnings;
    GenericScreenDataState vpnReminder;
    // The in-game messages: the remote message's screen (its texts come
    // with the message) and the notifications reminder.
    GenericScreenDataState inGameMessage;
    GenericPopupDataState notificationsPopup;

    // The home screen's popups: what the coins are (the top bar's coins button).
    GenericPopupDataState coinsInfo;

    GenericPopupDataState installGameAndroid;
    GenericPopupDataState installGameIOS;
    GenericPopupDataState importantFeedback;
    GenericPopupDataState quit;
    GenericPopupDataState coinsCollectedAndroid;
    GenericPopupDataState coinsCollectedIOS;

    std::shared_ptr<const AudioCollection> sounds;
};

}  // namespace trelvik
