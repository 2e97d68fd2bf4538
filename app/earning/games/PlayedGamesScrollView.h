#pragma once

#include <memory>
#include <vector>

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/core/utils/ComponentPool.h"
#include "app/earning/games/CoinSpeedViews.h"
#include "app/earning/games/GameEntry.h"
#include "app/earning/games/PlayItemEntryPools.h"
#include "app/earning/offerwall/OfferwallEntry.h"
#include "app/ui/sections/ISortableSection.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Node.h"

namespace trelvik {

class HyperGamesView;

// A tile of the played-games list: a game entry with the game's coin-speed
// badge, shown while the game is ranked.
class PlayedGameEntry : public GameEntry {
public:
    // ---- designer data
    engine::Ref<UI_CoinSpeedGameView> _coinSpeedView;

    void SetData(const GameItemData& data) override;
};

// One look of the played-games list, with its own tiles and pools.
class PlayedGamesScrollLayout : public ComplexComponent {
public:
    // ---- designer data
    engine::Ref<engine::Node> _playedGamesContent;  // the layout's root
    engine::Ref<engine::Node> _gamesParent;         // the parent of the tiles
    ComponentPool<PlayedGameEntry>::Template _playedGameEntryTemplate;
    ComponentPool<OfferwallEntry>::Template _offerwallEntryTemplate;

    static constexpr int kPlayedEntriesPooled = 5;
    static constexpr int kOfferwallEntriesPooled = 1;

    void BuildPools();
    // Shows or hides the layout's root and tile parent.
    void Show(bool shown);
    void ReleaseEntries();
    // One tile per game, at sibling index = position.
    void ShowGames(const std::vector<GameItemData>& games);
    const std::vector<AbstractPlayItemEntry*>& Entries() const { return _instantiatedPlayedEntries.HandedOut(); }

private:
    PlayItemEntryPools<PlayedGameEntry> _instantiatedPlayedEntries;
};

// Chooses the played list's look: vertical when the remote configuration
// asks for it ("keep_playing_vertical_scroll"), horizontal until it is in.
class PlayedGamesLayoutSwitcher : public ComplexComponent {
public:
    // ---- designer data
    engine::Ref<PlayedGamesScrollLayout> _scrollLayoutVertical;
    engine::Ref<PlayedGamesScrollLayout> _scrollLayoutHorizontal;

    // Raised after each choice of the look.
    engine::Event<> OnScrollLaterInitialize;

    PlayedGamesScrollLayout* CurrentLayout() const { return _currentLayout.Get(); }
    bool IsVertical() const { return _currentLayout.Get() && _currentLayout.Get() == _scrollLayoutVertical.Get(); }
    void SelectLayout();

protected:
    void Awake() override;

private:
    engine::Routine SelectLayoutWhenConfigured();

    engine::Ref<PlayedGamesScrollLayout> _currentLayout;
};

// The home screen's list of installed games to keep playing.
class PlayedGamesScrollView : public ComplexComponent, public ISortableSection {
public:
    // ---- designer data
    engine::Ref<PlayedGamesLayoutSwitcher> _playedGamesLayoutSwitcher;
    engine::Ref<HyperGamesView> _hyperGamesView;

    // The played games this list shows: without those of the hyper section
    // while both show in the vertical look.
    std::vector<GameItemData> GamesShown() const;
    // Lays the tiles out again; a failure is logged and reported.
    void UpdateView();

    // ---- sorting (by the whole played-games list)
    float GetSortingScore() const override;
    void SetSortOrder(int order) override;
    bool IsSortingActive() const override;
    HomeScreenSortingList::PlacementSelector GetPlacementSelector() const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateWhenInitialized();
    void ShowGames();

    engine::ScopedSubscription _dataChanged;
    engine::ScopedSubscription _appInitialized;
    engine::ScopedSubscription _layoutSelected;
};

}  // namespace trelvik
