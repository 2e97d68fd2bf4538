/*
 * Shows a game selection as pooled tiles and reports to the section sorter how the section ranks.
 * Awake builds the pools, OnEnable subscribes to the server's data changes, and Activate schedules
 * the first layout; each refresh goes through UpdateView, which guards ShowEntries against
 * exceptions. ShowEntries releases the tiles, asks GetEntries for the items and places a tile for
 * each. Subclasses steer this through virtual methods: GetGames picks the selection, the template
 * and content getters pick the look, and AfterUpdate adjusts the finished layout.
 */
#include "app/earning/games/GamesScrollView.h"

#include <exception>
#include <stdexcept>

#include "app/backend/Server.h"
#include "app/core/IConsentState.h"
#include "app/core/IStartupState.h"
#include "app/core/attribution/TR_AppsFlyerSystem.h"
#include "app/core/logging/CaughtException.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/earning/games/GamesLists.h"
#include "app/earning/games/LocalGamesSystem.h"
#include "app/records/remoteconfig/OfferwallItemData.h"
#include "engine/routines/Scheduler.h"
#include "engine/scene/World.h"

namespace trelvik {

namespace {

bool RemoteConfigReady() {
    auto* config = TR_RemoteConfigSystem::Instance();
    return config && config->IsInitialized();
}

}  // namespace

void GamesScrollView::Awake() {
    ComplexComponent::Awake();
    BuildPools();
}

void GamesScrollView::BuildPools() {
    // The templates and the content node are read through virtual getters at this moment, so a
    // subclass must settle its layout first and call this again after changing it.
    _instantiatedEntries.Build(Content(), GameEntryTemplate(), OfferwallEntryTemplate(), kGameEntriesPooled,
                               kOfferwallEntriesPooled);
}

void GamesScrollView::OnEnable() {
    // The callback captures this, so the subscription is held in a member and dropped in
    // OnDisable. Without a server at this point, no data change refreshes the list until the next
    // enable.
    if (auto* server = Server::Instance())
        _dataChanged = server->OnDataChanged.SubscribeScoped([this] { UpdateView(); });
}

void GamesScrollView::OnDisable() { _dataChanged.Reset(); }

void GamesScrollView::Activate() {
    UIBehaviourComponent::Activate();
    // The next frame, so every view of the screen has opened first.
    GetWorld().Routines().Delay(0, [this] { UpdateView(); }, this);
    // Runs before the delayed layout, which is why it asks GetEntries for the items instead of
    // reading the tiles.
    RecordImpressions();
}

void GamesScrollView::RecordImpressions() {
    if (_impressionsRecorded) return;
    auto* consent = IConsentState::Live();
    if (!consent || consent->CanTrackUser() != true) return;
    auto* attribution = TR_AppsFlyerSystem::Instance();
    if (!attribution) return;
    // Set only once tracking is allowed and the attribution system exists; until then, each later
    // activation tries again.
    _impressionsRecorded = true;
    for (const auto& item : GetEntries())
        attribution->RecordCrossPromoteImpression(item->Id(), LocalGamesSystem::kCrossPromotionCampaign);
}

std::vector<GameItemData> GamesScrollView::GetGames() const { return GamesLists::ExploreMore(); }

std::vector<GamesScrollView::Item> GamesScrollView::GetEntries() const {
    std::vector<Item> items;
    // Ranking re-sorts what GetGames returned, so a subclass's own order, such as the trending
    // list's, survives only between games of equal rank.
    for (auto& game : GamesLists::OrderByRank(GetGames()))
        items.push_back(std::make_shared<const GameItemData>(std::move(game)));
    return items;
}

void GamesScrollView::UpdateView() {
    try {
        ShowEntries();
    } catch (...) {
        LogCaughtException(TrelvikLogger::Channel(), "updating the games list " + Object().Name(),
                           std::current_exception());
    }
}

void GamesScrollView::ShowEntries() {
    // The tiles go back to the pools before new ones are taken, so a refresh reuses them. If a
    // later step throws, the tiles placed so far remain and AfterUpdate does not run.
    _instantiatedEntries.ReleaseAll();
    const auto items = GetEntries();
    int position = 0;
    for (const auto& item : items) {
        AbstractPlayItemEntry* placed = nullptr;
        // The item's runtime type picks the pool. GetEntries in this class yields games only, so
        // the offer-wall branch needs an override that adds such items.
        if (auto game = std::dynamic_pointer_cast<const GameItemData>(item)) {
            GameEntry* entry = _instantiatedEntries.TakeGame();
            if (!entry) throw std::logic_error("no game entry to show " + game->bundle_id);
            entry->SetData(*game);
            placed = entry;
        } else if (auto wall = std::dynamic_pointer_cast<const OfferwallItemData>(item)) {
            OfferwallEntry* entry = _instantiatedEntries.TakeOfferwall();
            if (!entry) throw std::logic_error("no offer-wall entry to show " + wall->provider_id);
            entry->SetData(*wall);
            placed = entry;
        } else {
            throw std::logic_error("a games list cannot show this kind of item (not implemented)");
        }
        // The offset leaves room for fixed siblings ahead of the tiles: with offset 1, the third
        // tile (position 2) gets index 3.
        placed->Object().SetSiblingIndex(position + _siblingIndexOffset);
        ++position;
    }
    engine::Node* container = Container();
    engine::Node* empty = _hasEmptyContainer ? _emptyContainer.Get() : nullptr;
    const bool enabled = IsEnabledByConfig();
    const bool any = !Entries().empty();
    // A section switched off by config hides both nodes; otherwise the tiles decide which of the
    // two shows.
    if (container) container->SetActive(enabled && any);
    if (empty) empty->SetActive(enabled && !any);
    // AfterUpdate can rely on at least one tile; it runs even when the config has switched the
    // section off.
    if (any) AfterUpdate();
}

float GamesScrollView::GetSortingScore() const { return GamesLists::SortingScore(GetGames()); }

// True exactly when SortingScore has rank entries to work with and does not fall back to
// kUnsortedScore.
bool GamesScrollView::IsSortingActive() const { return !GamesLists::RanksOf(GetGames()).empty(); }

void GamesScrollView::SetSortOrder(int order) {
    if (engine::Node* container = Container()) container->SetSiblingIndex(order);
}

HomeScreenSortingList::PlacementSelector GamesScrollView::GetPlacementSelector() const {
    return [](const HomeScreenSortingList& list) { return list.explore_more_placement; };
}

// ---- explore more

void ExploreMoreGamesSectionV2::Awake() {
    // Must precede the base Awake, which builds the pools from the look chosen here.
    SelectLayout();
    GamesScrollView::Awake();
    // The narrow look serves until the config arrives and the routine chooses again.
    if (!RemoteConfigReady()) StartRoutine(SelectLayoutWhenConfigured());
}

void ExploreMoreGamesSectionV2::SelectLayout() {
    auto* config = TR_RemoteConfigSystem::Instance();
    _useV2Layout = config && config->IsInitialized() && config->explore_more_full_width.value;
    if (engine::Node* wide = _contentV2.Get()) wide->SetActive(_useV2Layout);
    if (engine::Node* narrow = _content.Get()) narrow->SetActive(!_useV2Layout);
}

engine::Routine ExploreMoreGamesSectionV2::SelectLayoutWhenConfigured() {
    co_await engine::WaitUntil(RemoteConfigReady);
    SelectLayout();
    // Follows SelectLayout so that the new pools use the chosen templates and content. Rebuilding
    // lets go of the tiles shown, hence the refresh on the next line, which waits for a later
    // trigger if startup is not finished.
    BuildPools();
    if (auto* startup = IStartupState::Live(); startup && startup->IsInitialized()) UpdateView();
}

const ComponentPool<GameEntry>::Template& ExploreMoreGamesSectionV2::GameEntryTemplate() const {
    return _useV2Layout ? _gameEntryTemplateV2 : _gameEntryTemplate;
}

const ComponentPool<OfferwallEntry>::Template& ExploreMoreGamesSectionV2::OfferwallEntryTemplate() const {
    return _useV2Layout ? _offerwallEntryTemplateV2 : _offerwallEntryTemplate;
}

// Content and templates switch on the same flag that SelectLayout uses to activate a node, so the
// tiles land under the visible one.
engine::Node* ExploreMoreGamesSectionV2::Content() const { return _useV2Layout ? _contentV2.Get() : _content.Get(); }

// ---- trending

std::vector<GameItemData> TrendingScrollView::GetGames() const { return GamesLists::Trending(); }

HomeScreenSortingList::PlacementSelector TrendingScrollView::GetPlacementSelector() const {
    return [](const HomeScreenSortingList& list) { return list.trending_games_placement; };
}

// ---- hyper

std::vector<GameItemData> HyperGamesView::GetGames() const { return GamesLists::Hyper(); }

HomeScreenSortingList::PlacementSelector HyperGamesView::GetPlacementSelector() const {
    return [](const HomeScreenSortingList& list) { return list.hyper_games_placement; };
}

// Sets both variants in full each time, because pooled tiles and the strip keep the sizes of the
// previous layout. One game is centred with scrolling off; two or more align left and scroll.
void HyperGamesView::AfterUpdate() {
    const bool single = Entries().size() == 1;
    if (auto* scroll = _scrollView.Get()) scroll->preferredHeight = single ? _singleGameScrollHeight : _multipleGamesScrollHeight;
    for (auto* entry : Entries()) entry->Object().Rect().sizeDelta = single ? _singleGameSize : _multiplesGamesSize;
    if (auto* rect = _scrollRect.Get()) rect->horizontal = !single;
    if (auto* group = _viewportHorizontalGroup.Get())
        group->childAlignment = single ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::MiddleLeft;
}

}  // namespace trelvik
