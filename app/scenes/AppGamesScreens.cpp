/*
 * Builds the home screen's game sections, the install popup, a single game tile and the
 * notification prompts, and gives their controllers references to the parts. HomeSections makes a
 * column of bands, all switched off, puts the section controllers on holder nodes outside that
 * column, and then adds them to the sorter. No games are filled in here: the controllers get
 * templates that build one tile per call. The install popup and LocalGamesSystem are tied together
 * by states.installGame, so both need the same AppUIStates object, and it must outlive them.
 */
#include "app/scenes/AppGamesScreens.h"

#include <initializer_list>
#include <memory>
#include <type_traits>

#include "app/earning/games/CoinSpeedViews.h"
#include "app/earning/games/GameEntry.h"
#include "app/earning/games/GameEntryTextViews.h"
#include "app/earning/games/GamesScrollView.h"
#include "app/earning/games/PlayedGamesScrollView.h"
#include "app/earning/sections/SectionSorter.h"
#include "app/ui/localization/LocalizedText.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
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
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace trelvik {

namespace {

using scene_rects::Box;
using scene_rects::Label;

constexpr engine::Color kPanel{0.08f, 0.1f, 0.16f, 1};
constexpr engine::Color kButton{0.2f, 0.55f, 0.95f, 1};

// Makes a new sprite set on each call. It is returned as pointer to const, so a view that holds it
// can read the names but not change them.
std::shared_ptr<const CoinCollectionSpeedAssetHelper> CoinSpeedSprites() {
    auto sprites = std::make_shared<CoinCollectionSpeedAssetHelper>();
    sprites->_androidSlowCollectingSprite = "coin_speed_slow";
    sprites->_androidFastCollectingSprite = "coin_speed_fast";
    sprites->_androidHyperCollectingSprite = "coin_speed_hyper";
    return sprites;
}

// Height of one band and the gap below it. HomeSectionsHeight is computed from both, so a change
// here also changes how far the home content scrolls.
constexpr float kSectionHeight = 520;
constexpr float kSectionSpacing = 20;
// The two tile shapes. ListTile tells them apart only by comparing width and height, so a strip
// tile must stay taller than wide and a wide tile wider than tall.
constexpr engine::Vector2 kStripTile{320, 400};
constexpr engine::Vector2 kWideTile{1040, 120};
constexpr engine::Color kSectionColor{0.12f, 0.15f, 0.24f, 1};

// A tile of a games list: picture, title and a button over the entry. The
// entry kind is a game, a played game or an offer wall.
template <class TEntry>
TEntry* ListTile(engine::SceneObject* parent, const char* name, engine::Vector2 size, ImageType image) {
    // The entry component goes on the root, above the picture and title, whose own components are
    // added to child nodes.
    engine::Node* root = parent->CreateChild(name);
    root->Rect().sizeDelta = size;
    root->AddComponent<engine::Image>().color = kPanel;
    auto& button = root->AddComponent<engine::Button>();
    auto& entry = root->AddComponent<TEntry>();
    // Chooses the inner layout from the size: 1040 by 120 is wide, with the picture at the left
    // and the title beside it, while 320 by 400 is not, with the title under the picture. A square
    // tile counts as not wide.
    const bool wide = size.x > size.y;
    engine::Node* picture = wide ? Box(*root, "Picture", {0.08f, 0.5f}, {100, 100})
                                 : Box(*root, "Picture", {0.5f, 0.62f}, {280, 260});
    // The picture takes no pointer hits, so that presses are left to the button on the root.
    picture->AddComponent<engine::RawImage>().raycastTarget = false;
    picture->AddComponent<UI_DownloadedTexture>();
    picture->AddComponent<UI_GameEntryImage>()._imageType = image;
    auto& title = wide ? Label(*root, "Title", {0.55f, 0.5f}, {880, 70}, 40)
                       : Label(*root, "Title", {0.5f, 0.14f}, {300, 70}, 34);
    title.Object().AddComponent<UIText_GameEntryTitle>();
    // The click handler looks up the entry through a reference, so a press on a tile whose entry
    // is gone is ignored.
    auto live = engine::RefTo(&entry);
    button.onClick.Subscribe([live] {
        if (auto* tile = live.Get()) {
            // Decided at compile time because the entry kinds have different click methods: an
            // offer wall has OnClick, the game kinds OnGameButtonPressed. With a plain if, both
            // calls would have to compile for each kind.
            if constexpr (std::is_same_v<TEntry, OfferwallEntry>)
                tile->OnClick();
            else
                tile->OnGameButtonPressed();
        }
    });
    return &entry;
}

// Wraps ListTile as a function that needs only the parent, the form a component pool takes. The
// name is captured as a bare pointer, so it must outlive the template; the callers here pass
// string literals.
template <class TEntry>
typename ComponentPool<TEntry>::Template TileTemplate(const char* name, engine::Vector2 size, ImageType image) {
    return [name, size, image](engine::SceneObject* parent) { return ListTile<TEntry>(parent, name, size, image); };
}

// One section of the column: a titled band with a row of tiles (a column of
// wide tiles when `vertical`).
engine::Node* SectionBand(engine::Node& column, const char* name, const char* titleKey) {
    // Makes only the band and its title; the holder for the tiles is added by TileRow.
    engine::Node* band = column.CreateChild(name);
    // Anchored and pivoted at the top left with a fixed size, so the band's size does not depend
    // on that of the column.
    band->Rect().anchorMin = band->Rect().anchorMax = {0, 1};
    band->Rect().pivot = {0, 1};
    band->Rect().sizeDelta = {engine::Screen::kDefaultWidth, kSectionHeight};
    band->AddComponent<engine::Image>().color = kSectionColor;
    Label(*band, "Title", {0.5f, 0.92f}, {1000, 70}, 44).Object().AddComponent<LocalizedText>()._localizationKey =
        titleKey;
    return band;
}

// Makes the empty holder that tiles are later created in, with a layout group that places them.
// The same box is used for both directions, so two holders in one band cover the same area.
engine::Node* TileRow(engine::Node& band, const char* name, bool vertical) {
    engine::Node* row = Box(band, name, {0.5f, 0.44f}, {engine::Screen::kDefaultWidth, 420});
    // The direction decides which group type the node gets. Code that later asks the node for a
    // HorizontalLayoutGroup finds one only if it was made with `vertical` false.
    if (vertical) {
        auto& group = row->AddComponent<engine::VerticalLayoutGroup>();
        group.spacing = 10;
        group.childAlignment = engine::TextAnchor::UpperCenter;
    } else {
        auto& group = row->AddComponent<engine::HorizontalLayoutGroup>();
        group.spacing = 20;
        group.padding.left = 20;
        group.childAlignment = engine::TextAnchor::MiddleLeft;
    }
    return row;
}

}  // namespace

// Room for four sections: 4 * (520 + 20) = 2160. The column holds five bands, but the played games
// have two of them, a row and a column to choose from, and these count as one.
float AppGamesScreens::HomeSectionsHeight() { return 4 * (kSectionHeight + kSectionSpacing); }

// Call it once per scrolled content: each call adds another column, more height and another four
// sections to the sorter. The height of `scrolled` must be set before the call, because it is
// added to and not replaced.
void AppGamesScreens::HomeSections(engine::Node& scrolled, float top, SectionSorter& sorter) {
    // Shown top to bottom in sibling order, which the sorter sets.
    engine::Node* column = scrolled.CreateChild("GameSections");
    scene_rects::TopBand(*column, top, HomeSectionsHeight());
    auto& layout = column->AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = kSectionSpacing;
    // Lengthens the content by the height of the column, so a content of 1000 becomes 3160.
    scrolled.Rect().sizeDelta.y += HomeSectionsHeight();

    // Played games: a row, or a column of wide tiles ("keep_playing_vertical_scroll").
    const auto playedLayout = [&](const char* name, bool vertical) {
        // Both variants get the same title, entry kinds and picture type; only the direction of
        // the holder and the tile size differ.
        engine::Node* band = SectionBand(*column, name, "games_played_title");
        engine::Node* row = TileRow(*band, "Games", vertical);
        auto& scrollLayout = band->AddComponent<PlayedGamesScrollLayout>();
        // The layout refers to its own band as the content to show or hide, and to the holder
        // inside it as the parent of the tiles.
        scrollLayout._playedGamesContent = band->SelfRef();
        scrollLayout._gamesParent = row->SelfRef();
        scrollLayout._playedGameEntryTemplate = TileTemplate<PlayedGameEntry>(
            "PlayedGameEntry", vertical ? kWideTile : kStripTile, ImageType::KeepPlaying);
        scrollLayout._offerwallEntryTemplate =
            TileTemplate<OfferwallEntry>("OfferwallEntry", vertical ? kWideTile : kStripTile, ImageType::KeepPlaying);
        // Starts hidden, like the other bands, so a section without games leaves no empty frame
        // before its controller has run.
        band->SetActive(false);
        return &scrollLayout;
    };
    // Both variants are built up front, and the switcher below gets references to the two.
    PlayedGamesScrollLayout* horizontal = playedLayout("PlayedGamesSection", false);
    PlayedGamesScrollLayout* vertical = playedLayout("PlayedGamesSectionVertical", true);

    // Hyper games: a strip that scrolls sideways with more than one game.
    engine::Node* hyperBand = SectionBand(*column, "HyperGamesSection", "games_hyper_title");
    // Made as a horizontal row, which the group lookup further down relies on.
    engine::Node* hyperRow = TileRow(*hyperBand, "Games", false);
    // The layout element sits on the band, so the view can set the height of the band through it
    // when the number of games changes.
    auto& hyperElement = hyperBand->AddComponent<engine::LayoutElement>();
    auto& hyperScroll = hyperBand->AddComponent<engine::ScrollRect>();
    hyperScroll.vertical = false;
    hyperBand->SetActive(false);
    // The view is kept on a separate node outside the column. On the band itself it would be
    // switched off together with the band it is meant to switch on.
    engine::Node* hyperHolder = scrolled.CreateChild("HyperGamesView");
    auto& hyper = hyperHolder->AddComponent<HyperGamesView>();
    hyper._container = hyperBand->SelfRef();
    hyper._content = hyperRow->SelfRef();
    hyper._gameEntryTemplate = TileTemplate<GameEntry>("HyperGameEntry", kStripTile, ImageType::Hyper);
    hyper._offerwallEntryTemplate = TileTemplate<OfferwallEntry>("OfferwallEntry", kStripTile, ImageType::Hyper);
    hyper._scrollView = engine::RefTo(&hyperElement);
    hyper._scrollRect = engine::RefTo(&hyperScroll);
    hyper._viewportHorizontalGroup = engine::RefTo(hyperRow->GetComponent<engine::HorizontalLayoutGroup>());
    // With a single game the band is 460 high and the tile 660 by 400; with several, the band is
    // 420 high and the tiles have the usual strip size of 320 by 400.
    hyper._singleGameScrollHeight = 460;
    hyper._multipleGamesScrollHeight = 420;
    hyper._singleGameSize = {660, 400};
    hyper._multiplesGamesSize = kStripTile;

    // Explore more: a row, or a column of wide tiles ("explore_more_full_width").
    engine::Node* exploreBand = SectionBand(*column, "ExploreMoreSection", "games_explore_more_title");
    engine::Node* exploreRow = TileRow(*exploreBand, "Games", false);
    // Both holders live in the same band under one title, unlike the played games, which have a
    // band for each direction.
    engine::Node* exploreColumn = TileRow(*exploreBand, "GamesFullWidth", true);
    exploreBand->SetActive(false);
    engine::Node* exploreHolder = scrolled.CreateChild("ExploreMoreGamesSection");
    // One component handles both forms: the plain fields belong to the row of strip tiles and the
    // V2 fields to the column of wide tiles. Each content must be paired with the templates of its
    // own tile size.
    auto& explore = exploreHolder->AddComponent<ExploreMoreGamesSectionV2>();
    explore._container = exploreBand->SelfRef();
    explore._content = exploreRow->SelfRef();
    explore._contentV2 = exploreColumn->SelfRef();
    explore._gameEntryTemplate = TileTemplate<GameEntry>("GameEntry", kStripTile, ImageType::ExploreMore);
    explore._offerwallEntryTemplate = TileTemplate<OfferwallEntry>("OfferwallEntry", kStripTile, ImageType::ExploreMore);
    // The wide tiles here ask for the WideFormat picture, while the wide tiles of the played games
    // keep the KeepPlaying one.
    explore._gameEntryTemplateV2 = TileTemplate<GameEntry>("GameEntry", kWideTile, ImageType::WideFormat);
    explore._offerwallEntryTemplateV2 = TileTemplate<OfferwallEntry>("OfferwallEntry", kWideTile, ImageType::WideFormat);

    // Trending: a row.
    engine::Node* trendingBand = SectionBand(*column, "TrendingSection", "games_trending_title");
    engine::Node* trendingRow = TileRow(*trendingBand, "Games", false);
    trendingBand->SetActive(false);
    // Again a holder outside the column, so the controller stays active while its band is hidden.
    engine::Node* trendingHolder = scrolled.CreateChild("TrendingScrollView");
    auto& trending = trendingHolder->AddComponent<TrendingScrollView>();
    trending._container = trendingBand->SelfRef();
    trending._content = trendingRow->SelfRef();
    trending._gameEntryTemplate = TileTemplate<GameEntry>("GameEntry", kStripTile, ImageType::Trending);
    trending._offerwallEntryTemplate = TileTemplate<OfferwallEntry>("OfferwallEntry", kStripTile, ImageType::Trending);

    engine::Node* playedHolder = scrolled.CreateChild("PlayedGamesScrollView");
    // The switcher is added and given its layouts before the view that refers to it. Both sit on
    // the same node.
    auto& switcher = playedHolder->AddComponent<PlayedGamesLayoutSwitcher>();
    switcher._scrollLayoutHorizontal = engine::RefTo(horizontal);
    switcher._scrollLayoutVertical = engine::RefTo(vertical);
    auto& played = playedHolder->AddComponent<PlayedGamesScrollView>();
    played._playedGamesLayoutSwitcher = engine::RefTo(&switcher);
    // The played games view also gets the hyper view, which is why this holder is built after the
    // hyper section.
    played._hyperGamesView = engine::RefTo(&hyper);

    // The list type is spelled out because the four controllers have different types and share
    // only the ISortableSection base. The sorter gets pointers to components owned by their nodes,
    // so these must live as long as the sorter uses them. They are added in the order played,
    // hyper, explore, trending.
    for (ISortableSection* section : std::initializer_list<ISortableSection*>{&played, &hyper, &explore, &trending})
        sorter._sections.push_back(section);
}

// Creates the system on an object of its own and gives it the address of the state that the
// install popup is bound to.
void AppGamesScreens::GamesSystem(engine::World& world, AppUIStates& states) {
    world.CreateObject("LocalGamesSystem")->AddComponent<LocalGamesSystem>()._installGameState = &states.installGame;
}

// Builds the popup frame, binds its controller to states.installGame and returns the canvas.
// Title, description, button label and picture get no content here; the controller receives
// references to them to fill in.
engine::Node* AppGamesScreens::InstallPopup(engine::World& world, AppUIStates& states) {
    const auto [canvas, content] = scene_popups::MakePopupFrame(world, "InstallGamePopup", {900, 1200}, kPanel);
    // The controller is added before the parts it drives, so its label and image references are
    // set only at the end of this function.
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
    // The install press goes through a reference that is tested first, so it does nothing once the
    // controller is gone.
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

// Builds one large tile directly under the parent and returns its entry, which the caller has to
// fill. Unlike the tiles of the home lists it also shows a description and a coin-speed badge, and
// it does not come from a template.
GameEntry& AppGamesScreens::GameEntryTile(engine::Node& parent, const std::string& name) {
    engine::Node* root = parent.CreateChild(name);
    root->Rect().sizeDelta = {1040, 220};
    root->AddComponent<engine::Image>().color = kPanel;
    auto& button = root->AddComponent<engine::Button>();
    auto& entry = root->AddComponent<GameEntry>();

    engine::Node* picture = Box(*root, "Picture", {0.12f, 0.5f}, {200, 200});
    // Only a picture: presses are left to the button on the root.
    picture->AddComponent<engine::RawImage>().raycastTarget = false;
    picture->AddComponent<UI_DownloadedTexture>();
    picture->AddComponent<UI_GameEntryImage>()._imageType = ImageType::KeepPlaying;
    Label(*root, "Title", {0.6f, 0.72f}, {760, 70}, 44).Object().AddComponent<UIText_GameEntryTitle>();
    Label(*root, "Description", {0.6f, 0.42f}, {760, 60}, 32).Object().AddComponent<UIText_GameEntryDescription>();

    engine::Node* holder = Box(*root, "CoinSpeed", {0.6f, 0.14f}, {400, 50});
    // The badge is a child of the holder, so the holder's component can show or hide the badge
    // without switching itself off.
    auto& holderView = holder->AddComponent<UI_GameEntryCoinSpeed>();
    engine::Node* badgeNode = Box(*holder, "Badge", {0.5f, 0.5f}, {400, 50});
    auto& badge = badgeNode->AddComponent<UI_CoinSpeedGameViewWithText>();
    badge._coinCollectionSpeedAssetHelper = CoinSpeedSprites();
    // Makes one dollar icon of the badge and returns a reference to its image; the name serves as
    // the node's name. The anchors step by 0.12, which on a badge 400 wide is 48, so the 44-wide
    // icons stand 4 apart.
    const auto icon = [&](const char* iconName, float x) {
        auto& image = Box(*badgeNode, iconName, {x, 0.5f}, {44, 44})->AddComponent<engine::Image>();
        image.raycastTarget = false;
        return engine::RefTo(&image);
    };
    badge._dollarIcon1 = icon("Dollar1", 0.06f);
    badge._dollarIcon2 = icon("Dollar2", 0.18f);
    badge._dollarIcon3 = icon("Dollar3", 0.30f);
    badge._text = engine::RefTo(&Label(*badgeNode, "Speed", {0.7f, 0.5f}, {240, 50}, 30));
    // The cast to the base class makes RefTo produce a reference to UI_CoinSpeedGameView, so the
    // holder does not depend on the kind of badge with text.
    holderView._coinSpeedView = engine::RefTo(static_cast<UI_CoinSpeedGameView*>(&badge));

    // The entry is returned to the caller, but the click handler still tests its reference, as the
    // tile may be destroyed at any time.
    auto live = engine::RefTo(&entry);
    button.onClick.Subscribe([live] {
        if (auto* tile = live.Get()) tile->OnGameButtonPressed();
    });
    return entry;
}

// Builds one version of the prompt, bound to the state given by the caller. Each version needs its
// own state, or several prompts would answer to the same one.
engine::Node* AppGamesScreens::NotificationPrePrompt(engine::World& world, UIStatePopup& state, int version) {
    const auto [canvas, content] = scene_popups::MakePopupFrame(world, "NotificationPrePrompt" + std::to_string(version), {900, 900}, kPanel);
    auto& controller = canvas->AddComponent<NotificationPrePromptController>();
    controller._activeState = &state;
    controller._uiStateData = UIStateData(content, canvas->GetComponent<engine::Canvas>());
    // The version number is part of the text keys: version 2 uses "notification_preprompt_2_title"
    // and "notification_preprompt_2_info". A new version therefore needs both keys in the
    // localization data.
    const std::string prefix = "notification_preprompt_" + std::to_string(version);
    controller._titleKey = prefix + "_title";
    controller._infoKey = prefix + "_info";
    Box(*content, "Bell", {0.5f, 0.78f}, {200, 200})->AddComponent<engine::Image>().sprite = "icon_notification_bell";
    // The labels are created without text; the controller holds the keys and the labels and brings
    // them together.
    controller._titleLabel = engine::RefTo(&Label(*content, "Title", {0.5f, 0.56f}, {800, 100}, 52));
    controller._infoLabel = engine::RefTo(&Label(*content, "Info", {0.5f, 0.40f}, {800, 160}, 36));
    engine::Node* accept = Box(*content, "ContinueButton", {0.5f, 0.14f}, {560, 130});
    accept->AddComponent<engine::Image>().color = kButton;
    accept->AddComponent<engine::Button>();
    // The continue button carries the same back component as a close button, and no other click
    // handler is attached to it here.
    accept->AddComponent<UIButton_Back>();
    controller._buttonLabel = engine::RefTo(&Label(*accept, "Label", {0.5f, 0.5f}, {560, 130}, 40));
    scene_popups::AddCloseButton(*content);
    return canvas;
}

}  // namespace trelvik
