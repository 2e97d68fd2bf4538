/*
 * Builds the texts, icons, buttons and interface sounds that the app's generic screens and popups
 * show. Two helpers derive the sprite name and text keys from one short key, so a description is
 * mostly a key plus its button choices. The constructor fills each state's data through them, then
 * adjusts the few screens that differ and stores the sound list. The texts are set as localization
 * keys, not as finished wording.
 */
#include "app/scenes/AppScreenDescriptions.h"

#include <string>

#include "app/ui/InGameMessageController.h"
#include "app/ui/UICommander.h"

namespace trelvik {

namespace {

constexpr engine::Vector2 kScreenIconSize{320, 320};
constexpr engine::Vector2 kPopupIconSize{200, 200};

// A screen with an icon, a title and a text; a main button when it has a label.
GenericScreenData Screen(std::string id, const std::string& key, std::string mainButtonKey = {}) {
    GenericScreenData data;
    data.id = std::move(id);
    // The key "no_internet" gives the sprite "icon_no_internet" and the texts "no_internet_title"
    // and "no_internet_info", so renaming a key means renaming all three resources.
    data.iconSprite = "icon_" + key;
    data.iconSize = kScreenIconSize;
    data.hasTitle = true;
    data.titleKey = key + "_title";
    data.titleKeyIOS = data.titleKey;
    data.hasInfoText = true;
    data.infoKey = key + "_info";
    data.infoKeyIOS = data.infoKey;
    // Must be read before the next line moves the string away; an empty key means no main button.
    data.hasMainButton = !mainButtonKey.empty();
    data.mainButtonTextKey = std::move(mainButtonKey);
    data.hasSupportButton = false;
    data.hasCancelButton = false;
    return data;
}

// The remote in-game message: the message's texts replace the title, the
// text and the labels; the close button (and so the back key) leaves it.
GenericScreenData InGameMessageScreen() {
    GenericScreenData data = Screen(InGameMessageController::kInGameMessageScreen, "ingame_message", "ok");
    data.hasCancelButton = true;
    return data;
}

GenericPopupData Popup(const std::string& key, std::string buttonKey, bool cancel, bool icon) {
    GenericPopupData data;
    data.titleKey = key + "_title";
    data.hasInfoText = true;
    data.infoKey = key + "_info";
    data.buttonKey = std::move(buttonKey);
    data.displayCancelButton = cancel;
    // Without an icon the field keeps its default, so no sprite name is derived for that key.
    if (icon) data.genericPopupIcon = GenericPopupIconData{"icon_" + key, kPopupIconSize};
    return data;
}

std::shared_ptr<const AudioCollection> Sounds() {
    auto sounds = std::make_shared<AudioCollection>();
    // The id serves both as the clip's name and as the asset's own id.
    auto add = [&](const char* id, double length, int priority, bool multiple) {
        sounds->_audioAssets.push_back({{id, length}, id, priority, multiple});
    };
    add("default_button_sound", 0.15, 1, true);
    add("tab_switch_sound", 0.2, 2, true);
    add("popup_sound", 0.35, 3, false);
    add("selection_sound", 0.2, 2, true);
    add("coin_spawn_sound", 0.4, 4, true);
    add("coin_counter_update_sound", 0.08, 0, false);
    return sounds;
}

}  // namespace

// The home screen's coins button holds the address of coinsInfo, so this object must outlive that
// screen.
AppScreenDescriptions::AppScreenDescriptions(engine::World& /*world*/) {
    noInternet.data = Screen(UICommander::kNoInternetScreen, "no_internet", "retry");
    serverError.data = Screen(UICommander::kServerErrorScreen, "server_error", "retry");
    // With no button key given, the ban and restriction screens have no main button, and the
    // support button set below is their only one.
    serverErrorBan.data = Screen(UICommander::kBanScreen, "banned");
    restricted.data = Screen(UICommander::kRestrictedScreen, "restricted");
    restrictedRegion.data = Screen(UICommander::kRestrictedRegionScreen, "restricted_region");
    // The screens a user may need help from offer the support screen.
    for (auto* screen : {&serverError, &serverErrorBan, &restricted, &restrictedRegion})
        screen->data.hasSupportButton = true;
    maximizeEarnings.data = Screen(UICommander::kMaximizeEarningsScreen, "maximize_earnings", "got_it");
    vpnReminder.data = Screen(UICommander::kVpnReminderScreen, "vpn_reminder", "got_it");
    inGameMessage.data = InGameMessageScreen();
    notificationsPopup.data = Popup("notifications_popup", "open_settings", true, true);

    coinsInfo.data = Popup("coins_info", "got_it", true, true);

    installGameAndroid.data = Popup("install_game", "ok", false, true);
    // Copies the Android data as it stands, so that popup must be filled first.
    installGameIOS.data = installGameAndroid.data;
    importantFeedback.data = Popup("feedback_disclaimer", "ok", false, false);
    quit.data = Popup("quit", "quit", true, false);
    coinsCollectedAndroid.data = Popup("coins_collected", "got_it", false, true);
    coinsCollectedIOS.data = coinsCollectedAndroid.data;

    sounds = Sounds();
}

}  // namespace trelvik
