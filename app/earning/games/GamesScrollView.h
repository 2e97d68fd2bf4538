#pragma once

#include <memory>
#include <vector>

#include "app/core/utils/ComponentPool.h"
#include "app/earning/games/GameEntry.h"
#include "app/earning/games/PlayItemEntryPools.h"
#include "app/earning/offerwall/OfferwallEntry.h"
#include "app/records/remoteconfig/GameItemData.h"
#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "app/ui/sections/ISortableSection.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"

namespace trelvik {

// A home-screen list of the maker's games: its tiles come from two pools
// (games and offer walls) under the content, refreshed on every data change
// while the section is enabled, and the section sorter places it by the
// ranks of its games. Its first activation records a cross-promotion
// impression for each item shown, when the user may be tracked. The base
// lists the explore-more games.
class GamesScrollView : public UIBehaviourComponent, public ISortableSection {
public:
    using Item = std::shared_ptr<const PlayItemData>;

    // ---- designer data
    ComponentPool<GameEntry>::Template _gameEntryTemplate;
    ComponentPool<OfferwallEntry>::Template _offerwallEntryTemplate;
    engine::Ref<engine::Node> _container;  // the whole section
    engine::Ref<engine::Node> _content;    // the parent of the tiles
    bool _hasEmptyContainer = false;
    engine::Ref<engine::Node> _emptyContainer;  // shown instead while nothing is listed
    int _siblingIndexOffset = 0;

    static constexpr int kGameEntriesPooled = 5;
    static constexpr int kOfferwallEntriesPooled = 1;

    virtual const ComponentPool<GameEntry>::Template& GameEntryTemplate() const { return _gameEntryTemplate; }
    virtual const ComponentPool<OfferwallEntry>::Template& OfferwallEntryTemplate() const {
        return _offerwallEntryTemplate;
    }
    virtual engine::Node* Container() const { return _container.Get(); }
    virtual engine::Node* Content() const { return _content.Get(); }
    // The items shown, in order: GetGames in rank order.
    virtual std::vector<Item> GetEntries() const;
    virtual std::vector<GameItemData> GetGames() const;
    // Lays the tiles out again; a failure is logged and reported, so the
    // listeners after this one still refresh.
    virtual void UpdateView();

    // The tiles shown, in order.
    const std::vector<AbstractPlayItemEntry*>& Entries() const { return _instantiatedEntries.HandedOut(); }
    bool ImpressionsRecorded() const { return _impressionsRecorded; }

    // ---- sorting
    float GetSortingScore() const override;
    void SetSortOrder(int order) override;
    bool IsSortingActive() const override;
    HomeScreenSortingList::PlacementSelector GetPlacementSelector() const override;

    void Activate() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // (Re)makes both pools under the content, letting go of the tiles shown.
    void BuildPools();
    // The list laid out; may throw.
    void ShowEntries();
    // After each layout, with the tiles in place.
    virtual void AfterUpdate() {}

private:
    void RecordImpressions();

    PlayItemEntryPools<GameEntry> _instantiatedEntries;
    bool _impressionsRecorded = false;
    engine::ScopedSubscription _dataChanged;
};

// The explore-more list, in one of two looks: the full-width look
// ("explore_more_full_width") has templates and a content of its own.
class ExploreMoreGamesSectionV2 : public GamesScrollView {
public:
    // ---- designer data
    ComponentPool<GameEntry>::Template _gameEntryTemplateV2;
    ComponentPool<OfferwallEntry>::Template _offerwallEntryTemplateV2;
    engine::Ref<engine::Node> _contentV2;

    const ComponentPool<GameEntry>::Template& GameEntryTemplate() const override;
    const ComponentPool<OfferwallEntry>::Template& OfferwallEntryTemplate() const override;
    engine::Node* Content() const override;

    bool UsesV2Layout() const { return _useV2Layout; }

protected:
    void Awake() override;

private:
    void SelectLayout();
    engine::Routine SelectLayoutWhenConfigured();

    bool _useV2Layout = false;
};

// The remote-configured selection ("trending_games").
class TrendingScrollView : public GamesScrollView {
public:
    std::vector<GameItemData> GetGames() const override;
    HomeScreenSortingList::PlacementSelector GetPlacementSelector() const override;
};

// The fastest-earning games, in a strip that scrolls sideways when it holds
// more than one.
class HyperGamesView : public GamesScrollView {
public:
    // ---- designer data
    engine::Ref<engine::LayoutElement> _scrollView;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::HorizontalLayoutGroup> _viewportHorizontalGroup;
    float _singleGameScrollHeight = 0;
    float _multipleGamesScrollHeight = 0;
    engine::Vector2 _singleGameSize{};
    engine::Vector2 _multiplesGamesSize{};

    std::vector<GameItemData> GetGames() const override;
    HomeScreenSortingList::PlacementSelector GetPlacementSelector() const override;

protected:
    void AfterUpdate() override;
};

}  // namespace trelvik
