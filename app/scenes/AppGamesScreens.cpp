#include "app/scenes/AppGamesScreens.h"

#include <memory>

#include "app/earning/games/CoinSpeedViews.h"
#include "app/earning/games/GameEntry.h"
#include "app/earning/games/GameEntryTextViews.h"
#include "app/earning/games/InstallPopupController.h"
#include "app/earning/games/LocalGamesSystem.h"
#include "app/earning/games/UI_GameEntryImage.h"
#include "app/scenes/ScenePopups.h"
#include "app/scenes/SceneRects.h"
#include "app/trust/NotificationPrePromptController.h"
#include "app/ui/elements/UIButton_Back.h"
#include "app/ui/elements/UI_DownloadedTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace trelvik {

namespace {

using scene_rects::Box;
using scene_rects::Label;

constexpr engine::Color kPanel{0.08f, 0.1f, 0.16f, 1};
constexpr engine::Color kButton{0.2f, 0.55f, 0.95f, 1};

std::shared_ptr<const CoinCollectionSpeedAssetHelper> CoinSpeedSprites() {
    auto sprites = std::make_shared<CoinCollectionSpeedAssetHelper>();
    sprites->_androidSlowCollectingSprite = "coin_speed_slow";
    sprites->_androidFastCollectingSprite = "coin_speed_fast";
    sprites->_androidHyperCollectingSprite = "coin_speed_hyper";
    return sprites;
}

}  // namespace

void AppGamesScreens::GamesSystem(engine::World& world, AppUIStates& states) {
    world.CreateObject("LocalGamesSystem")->AddComponent<LocalGamesSystem>()._installGameState = &states.installGame;
}

engine::Node* AppGamesScreens::InstallPopup(engine::World& world, AppUIStates& states) {
    const auto [canvas, content] = scene_popups::MakePopupFrame(world, "InstallGamePopup", {900, 1200}, kPanel);
    auto& controller = canvas->AddComponent<InstallPopupController>();
    controller._activeState = &states.installGame;
    controller._uiStateData = UIStateData(content, canvas->GetComponent<engine::Canvas>());

    engine::Node* picture = Box(*content, "Picture", {0.5f, 0.72f}, {800, 450});
    picture->AddComponent<engine::RawImage>().raycastTarget = false;
    auto& texture = picture->AddComponent<UI_DownloadedTexture>();
    auto& title = Label(*content, "Title", {0.5f, 0.44f}, {800, 100}, 56);
    auto& description = Label(*content, "Description", {0.5f, 0.34f}, {800, 120}, 38);

    engine::Node* install = Box(*content, "InstallButton", {0.5f, 0.14f}, {560, 130});
    install->AddComponent<engine::Image>().color = kButton;
    auto& button = install->AddComponent<engine::Button>();
    auto& label = Label(*install, "Label", {0.5f, 0.5f}, {560, 130}, 40);
    auto live = engine::RefTo(&controller);
    button.onClick.Subscribe([live] {
        if (auto* popup = live.Get()) popup->OnInstallButtonPressed();
    });

    scene_popups::AddCloseButton(*content);

    controller._titleLabel = engine::RefTo(&title);
    controller._descriptionLabel = engine::RefTo(&description);
    controller._buttonLabel = engine::RefTo(&label);
    controller._image = engine::RefTo(&texture);
    return canvas;
}

GameEntry& AppGamesScreens::GameEntryTile(engine::Node& parent, const std::string& name) {
    engine::Node* root = parent.CreateChild(name);
    root->Rect().sizeDelta = {1040, 220};
    root->AddComponent<engine::Image>().color = kPanel;
    auto& button = root->AddComponent<engine::Button>();
    auto& entry = root->AddComponent<GameEntry>();

    engine::Node* picture = Box(*root, "Picture", {0.12f, 0.5f}, {200, 200});
    picture->AddComponent<engine::RawImage>().raycastTarget = false;
    picture->AddComponent<UI_DownloadedTexture>();
    picture->AddComponent<UI_GameEntryImage>()._imageType = ImageType::KeepPlaying;
    Label(*root, "Title", {0.6f, 0.72f}, {760, 70}, 44).Object().AddComponent<UIText_GameEntryTitle>();
    Label(*root, "Description", {0.6f, 0.42f}, {760, 60}, 32).Object().AddComponent<UIText_GameEntryDescription>();

    engine::Node* holder = Box(*root, "CoinSpeed", {0.6f, 0.14f}, {400, 50});
    auto& holderView = holder->AddComponent<UI_GameEntryCoinSpeed>();
    engine::Node* badgeNode = Box(*holder, "Badge", {0.5f, 0.5f}, {400, 50});
    auto& badge = badgeNode->AddComponent<UI_CoinSpeedGameViewWithText>();
    badge._coinCollectionSpeedAssetHelper = CoinSpeedSprites();
    const auto icon = [&](const char* iconName, float x) {
        auto& image = Box(*badgeNode, iconName, {x, 0.5f}, {44, 44})->AddComponent<engine::Image>();
        image.raycastTarget = false;
        return engine::RefTo(&image);
    };
    badge._dollarIcon1 = icon("Dollar1", 0.06f);
    badge._dollarIcon2 = icon("Dollar2", 0.18f);
    badge._dollarIcon3 = icon("Dollar3", 0.30f);
    badge._text = engine::RefTo(&Label(*badgeNode, "Speed", {0.7f, 0.5f}, {240, 50}, 30));
    holderView._coinSpeedView = engine::RefTo(static_cast<UI_CoinSpeedGameView*>(&badge));

    auto live = engine::RefTo(&entry);
    button.onClick.Subscribe([live] {
        if (auto* tile = live.Get()) tile->OnGameButtonPressed();
    });
    return entry;
}

engine::Node* AppGamesScreens::NotificationPrePrompt(engine::World& world, UIStatePopup& state, int version) {
    const auto [canvas, content] = scene_popups::MakePopupFrame(world, "NotificationPrePrompt" + std::to_string(version), {900, 900}, kPanel);
    auto& controller = canvas->AddComponent<NotificationPrePromptController>();
    controller._activeState = &state;
    controller._uiStateData = UIStateData(content, canvas->GetComponent<engine::Canvas>());
    const std::string prefix = "notification_preprompt_" + std::to_string(version);
    controller._titleKey = prefix + "_title";
    controller._infoKey = prefix + "_info";
    Box(*content, "Bell", {0.5f, 0.78f}, {200, 200})->AddComponent<engine::Image>().sprite = "icon_notification_bell";
    controller._titleLabel = engine::RefTo(&Label(*content, "Title", {0.5f, 0.56f}, {800, 100}, 52));
    controller._infoLabel = engine::RefTo(&Label(*content, "Info", {0.5f, 0.40f}, {800, 160}, 36));
    engine::Node* accept = Box(*content, "ContinueButton", {0.5f, 0.14f}, {560, 130});
    accept->AddComponent<engine::Image>().color = kButton;
    accept->AddComponent<engine::Button>();
    accept->AddComponent<UIButton_Back>();
    controller._buttonLabel = engine::RefTo(&Label(*accept, "Label", {0.5f, 0.5f}, {560, 130}, 40));
    scene_popups::AddCloseButton(*content);
    return canvas;
}

}  // namespace trelvik
