#pragma once

#include <optional>
#include <string>

#include "app/records/remoteconfig/GameItemData.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace trelvik {

class UI_DownloadedTexture;

// The install popup of one game: its title, picture and description, and a
// button that sends the user to the store to install it, or to update an
// outdated install. The game and the update flag are handed in before the
// popup opens.
class InstallPopupController : public UIBehaviour {
public:
    static inline std::optional<GameItemData> SelectedGameItemData;
    static inline bool IsUpdate = false;
    static constexpr const char* Platform = "android";

    // "install_popup_<platform>_title" with the game's name (its
    // "<game_key>_title", else its app_name).
    static std::string Title(const GameItemData& game);

    // ---- designer data
    engine::Ref<engine::Text> _titleLabel;
    engine::Ref<engine::Text> _descriptionLabel;
    engine::Ref<engine::Text> _buttonLabel;
    engine::Ref<UI_DownloadedTexture> _image;
    std::string _installKey = "install_popup_install";
    std::string _updateKey = "install_popup_update";

    void Activate(bool onBack, UIStateBase* newState, UIStateBase* oldState) override;
    using UIBehaviour::Activate;

    // The install (or update) button.
    void OnInstallButtonPressed();
};

}  // namespace trelvik
