/*
 * Shows the installed games in one of two layouts and keeps the tiles in step with the data. The
 * switcher builds the pools of both layouts, selects one and raises OnScrollLaterInitialize; the
 * view answers by filling the current layout. Changed server data and the end of app startup lead
 * to the same UpdateView, which gives the old tiles back before it takes new ones. Either
 * component may wake first: without a selected layout an update does nothing, and the later
 * selection raises the event again.
 */
#include "app/earning/games/PlayedGamesScrollView.h"

#include <algorithm>
#include <exception>

#include "app/backend/Server.h"
#include "app/core/IStartupState.h"
#include "app/core/logging/CaughtException.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/earning/games/GamesLists.h"
#include "app/earning/games/GamesScrollView.h"
#include "app/earning/games/LocalGamesSystem.h"

namespace trelvik {

namespace {

// Also covers the null check, so code behind a true result may use the instance directly.
bool RemoteConfigReady() {
    auto* config = TR_RemoteConfigSystem::Instance();
    return config && config->IsInitialized();
}

bool AppInitialized() {
    auto* startup = IStartupState::Live();
    return startup && startup->IsInitialized();
}

std::vector<GameItemData> PlayedGames() {
    auto* games = LocalGamesSystem::Instance();
    return games ? games->PlayedGames() : std::vector<GameItemData>{};
}

}  // namespace

// ---- entry

void PlayedGameEntry::SetData(const GameItemData& data) {
    // The base fills the tile first. Tiles are pooled and reused, so the badge is switched off
    // explicitly for an unranked game; otherwise it could still show the state of the tile's
    // previous game.
    GameEntry::SetData(data);
    auto* badge = _coinSpeedView.Get();
    if (!badge) return;
    auto rank = FindGameRank(data.bundle_id);
    badge->Object().SetActive(rank.has_value());
    if (rank) badge->SetState(rank->state);
}

// ---- layout

void PlayedGamesScrollLayout::BuildPools() {
    _instantiatedPlayedEntries.Build(_gamesParent.Get(), _playedGameEntryTemplate, _offerwallEntryTemplate,
                                     kPlayedEntriesPooled, kOfferwallEntriesPooled);
}

void PlayedGamesScrollLayout::Show(bool shown) {
    if (engine::Node* content = _playedGamesContent.Get()) content->SetActive(shown);
    if (engine::Node* parent = _gamesParent.Get()) parent->SetActive(shown);
}

void PlayedGamesScrollLayout::ReleaseEntries() { _instantiatedPlayedEntries.ReleaseAll(); }

// Takes tiles anew for the whole list. The sibling index is set for each, as a pooled tile may
// still sit where its last use left it: three games get indexes 0, 1 and 2. Without a tile to
// take, the rest of the list is left out.
void PlayedGamesScrollLayout::ShowGames(const std::vector<GameItemData>& games) {
    ReleaseEntries();
    int position = 0;
    for (const auto& game : games) {
        PlayedGameEntry* entry = _instantiatedPlayedEntries.TakeGame();
        if (!entry) return;
        entry->SetData(game);
        entry->Object().SetSiblingIndex(position++);
    }
}

// ---- switcher

void PlayedGamesLayoutSwitcher::Awake() {
    ComplexComponent::Awake();
    // The pools come before the first selection, because its event can make a listener ask for
    // tiles at once.
    for (auto* layout : {_scrollLayoutVertical.Get(), _scrollLayoutHorizontal.Get()})
        if (layout) layout->BuildPools();
    SelectLayout();
    // The first selection has fallen back to the horizontal layout; the routine selects again once
    // the configuration is in.
    if (!RemoteConfigReady()) StartRoutine(SelectLayoutWhenConfigured());
}

engine::Routine PlayedGamesLayoutSwitcher::SelectLayoutWhenConfigured() {
    co_await engine::WaitUntil(RemoteConfigReady);
    SelectLayout();
}

void PlayedGamesLayoutSwitcher::SelectLayout() {
    auto* config = TR_RemoteConfigSystem::Instance();
    // RemoteConfigReady is tested first and guards the config pointer, which may be null here.
    const bool vertical = RemoteConfigReady() && config->keep_playing_vertical_scroll.value;
    PlayedGamesScrollLayout* selected = vertical ? _scrollLayoutVertical.Get() : _scrollLayoutHorizontal.Get();
    PlayedGamesScrollLayout* other = vertical ? _scrollLayoutHorizontal.Get() : _scrollLayoutVertical.Get();
    // The layout being left gives its tiles back to its own pools. When the same layout is
    // selected again, its tiles stay until the view updates.
    if (PlayedGamesScrollLayout* previous = _currentLayout.Get(); previous && previous != selected)
        previous->ReleaseEntries();
    if (other) other->Show(false);
    if (selected) selected->Show(true);
    // Must be set before the event is raised, since listeners read CurrentLayout and IsVertical
    // from it.
    _currentLayout = engine::RefTo(selected);
    OnScrollLaterInitialize.Raise();
}

// ---- view

void PlayedGamesScrollView::Awake() {
    ComplexComponent::Awake();
    if (auto* switcher = _playedGamesLayoutSwitcher.Get())
        _layoutSelected = switcher->OnScrollLaterInitialize.SubscribeScoped([this] {
            // Selections made during startup are skipped here; UpdateWhenInitialized catches up
            // when the app is ready.
            if (AppInitialized()) UpdateView();
        });
}

void PlayedGamesScrollView::OnEnable() {
    if (auto* server = Server::Instance())
        _dataChanged = server->OnDataChanged.SubscribeScoped([this] { UpdateView(); });
    UpdateWhenInitialized();
}

void PlayedGamesScrollView::OnDisable() {
    _dataChanged.Reset();
    _appInitialized.Reset();
}

void PlayedGamesScrollView::UpdateWhenInitialized() {
    if (AppInitialized()) {
        UpdateView();
        return;
    }
    // Raised once; the subscription ends with OnDisable.
    if (auto* startup = IStartupState::Live())
        _appInitialized = startup->AppInitialized().SubscribeScoped([this] { UpdateView(); });
}

// Removes games only if every condition holds: ranks are known, the vertical layout is current and
// the hyper section is enabled. Then a game ranked Hyper with app type Game is left to that
// section, while one ranked otherwise, or not at all, stays.
std::vector<GameItemData> PlayedGamesScrollView::GamesShown() const {
    auto games = PlayedGames();
    auto* switcher = _playedGamesLayoutSwitcher.Get();
    auto* hyper = _hyperGamesView.Get();
    auto* server = Server::Instance();
    const auto* status = server && server->ResponseCheckStatus() ? &*server->ResponseCheckStatus() : nullptr;
    if (!status || !status->game_ranks || !switcher || !switcher->IsVertical() || !hyper || !hyper->IsEnabledByConfig())
        return games;
    const auto& ranks = *status->game_ranks;
    std::erase_if(games, [&](const GameItemData& game) {
        return std::any_of(ranks.begin(), ranks.end(), [&](const GameRank& rank) {
            return rank.bundle_id == game.bundle_id && rank.state == GameRankState::Hyper &&
                   rank.app_type == AppType::Game;
        });
    });
    return games;
}

// Runs inside event handlers, so an exception stops here and does not reach whoever raised the
// event. Tiles placed before a failure stay until the next update, which starts by releasing them.
void PlayedGamesScrollView::UpdateView() {
    try {
        ShowGames();
    } catch (...) {
        LogCaughtException(TrelvikLogger::Channel(), "updating the played-games list", std::current_exception());
    }
}

void PlayedGamesScrollView::ShowGames() {
    auto* switcher = _playedGamesLayoutSwitcher.Get();
    PlayedGamesScrollLayout* layout = switcher ? switcher->CurrentLayout() : nullptr;
    if (!layout) return;
    // Released before the list is known, so an empty or disabled list holds no tiles while its
    // content is hidden. The second release in the layout's ShowGames then finds nothing to do.
    layout->ReleaseEntries();
    const auto games = GamesShown();
    if (games.empty() || !IsEnabledByConfig()) {
        if (engine::Node* content = layout->_playedGamesContent.Get()) content->SetActive(false);
        return;
    }
    if (engine::Node* content = layout->_playedGamesContent.Get()) content->SetActive(true);
    layout->ShowGames(games);
}

float PlayedGamesScrollView::GetSortingScore() const { return GamesLists::SortingScore(PlayedGames()); }

bool PlayedGamesScrollView::IsSortingActive() const { return !GamesLists::RanksOf(PlayedGames()).empty(); }

void PlayedGamesScrollView::SetSortOrder(int order) {
    auto* switcher = _playedGamesLayoutSwitcher.Get();
    PlayedGamesScrollLayout* layout = switcher ? switcher->CurrentLayout() : nullptr;
    if (engine::Node* content = layout ? layout->_playedGamesContent.Get() : nullptr) content->SetSiblingIndex(order);
}

// Hands back a reader instead of a value, so the caller can apply it to the sorting list it has at
// hand.
HomeScreenSortingList::PlacementSelector PlayedGamesScrollView::GetPlacementSelector() const {
    return [](const HomeScreenSortingList& list) { return list.played_games_placement; };
}

}  // namespace trelvik
