#pragma once

#include <functional>
#include <vector>

#include "app/cashout/screen/CashoutScreenFormat.h"
#include "app/core/utils/ComponentPool.h"
#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Screen.h"

namespace trelvik {

// A grid of pooled tiles in pooled rows under a scroll view's content, with
// as many columns as the screen's width holds (at least one). The voucher
// vendors of the cashout screen and a vendor's vouchers are such grids.
template <typename TTile>
class UI_OptionsGridView : public UIBehaviourComponent {
public:
    static constexpr int kRowPoolSize = 6;
    static constexpr int kTilePoolSize = 18;

    // ---- designer data: a row is a horizontal layout group with padding and
    // spacing; a tile's width is its template's width.
    std::function<engine::HorizontalLayoutGroup*(engine::SceneObject* parent)> _rowTemplate;
    typename ComponentPool<TTile>::Template _tileTemplate;
    engine::Ref<engine::SceneObject> _scrollRectContent;
    engine::Ref<engine::SceneObject> _optionsPoolParent;
    engine::Vector2 _referenceResolution{engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight};

    const std::vector<TTile*>& VisibleTiles() const { return _tiles; }
    const std::vector<engine::HorizontalLayoutGroup*>& VisibleRows() const { return _rows; }

    // Moves the tiles back to the pool and releases the rows.
    void ReturnPreviousElements() {
        CreatePools();
        for (TTile* tile : _tiles) {
            tile->Object().SetParent(_optionsPoolParent.Get());
            _tilePool.Release(tile);
        }
        for (auto* row : _rows) _rowPool.Release(row);
        _tiles.clear();
        _rows.clear();
    }

    int Columns() {
        CreatePools();
        CashoutScreenFormat::GridMetrics metrics;
        metrics.referenceWidth = _referenceResolution.x;
        metrics.referenceHeight = _referenceResolution.y;
        const auto& screen = engine::Screen::Of(GetWorld());
        metrics.screenWidth = screen.Width();
        metrics.screenHeight = screen.Height();
        metrics.paddingLeft = _rowPadding.left;
        metrics.paddingRight = _rowPadding.right;
        metrics.spacing = _rowSpacing;
        metrics.tileWidth = _tileWidth;
        return CashoutScreenFormat::GridColumns(metrics);
    }

protected:
    void Awake() override {
        ComplexComponent::Awake();
        CreatePools();
    }

    // Lays the items out in rows; `fill` sets a tile's data and updates it.
    template <typename TItem>
    void BuildGrid(const std::vector<TItem>& items, const std::function<void(TTile&, const TItem&)>& fill) {
        const int columns = Columns();
        engine::HorizontalLayoutGroup* row = nullptr;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i % static_cast<std::size_t>(columns) == 0) {
                row = _rowPool.Get();
                row->Object().SetSiblingIndex(static_cast<int>(i / static_cast<std::size_t>(columns)));
                _rows.push_back(row);
            }
            TTile* tile = _tilePool.Get();
            tile->Object().SetParent(&row->Object());
            fill(*tile, items[i]);
            _tiles.push_back(tile);
        }
    }

private:
    void CreatePools() {
        if (_poolsMade || !_rowTemplate || !_tileTemplate) return;
        _poolsMade = true;
        auto* content = _scrollRectContent.Get();
        auto rowTemplate = _rowTemplate;
        _rowPool.SetTemplate([rowTemplate](engine::SceneObject* parent) { return rowTemplate(parent); })
            .SetParent(content);
        _rowPool.SetAmount(kRowPoolSize).SetResetElementsWhenInstantiated(true);
        _rowPool.Initialize();
        _tilePool.SetTemplate(_tileTemplate).SetParent(_optionsPoolParent.Get());
        _tilePool.SetAmount(kTilePoolSize).SetResetElementsWhenInstantiated(true);
        _tilePool.Initialize();
        // The layout values come from the templates themselves.
        auto* sampleRow = _rowPool.Get();
        _rowPadding = sampleRow->padding;
        _rowSpacing = sampleRow->spacing;
        _rowPool.Release(sampleRow);
        auto* sampleTile = _tilePool.Get();
        _tileWidth = sampleTile->Object().Rect().sizeDelta.x;
        _tilePool.Release(sampleTile);
    }

    bool _poolsMade = false;
    ComponentPool<engine::HorizontalLayoutGroup> _rowPool;
    ComponentPool<TTile> _tilePool;
    std::vector<engine::HorizontalLayoutGroup*> _rows;
    std::vector<TTile*> _tiles;
    engine::RectOffset _rowPadding;
    float _rowSpacing = 0;
    float _tileWidth = 1;
};

}  // namespace trelvik
