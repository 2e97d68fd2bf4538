#pragma once

#include <string>
#include <vector>

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "app/ui/elements/ButtonElement.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"
#include "engine/ui/Text.h"

namespace trelvik {

// The history's filters and the payout status each one lists.
enum class TransactionsFilter { Completed = 0, InProgress = 1, Failed = 2 };

// "success", "pending" or "failed".
const char* StatusOf(TransactionsFilter filter);

// The history screen's current filter.
class UI_TransactionsController : public UIBehaviourComponent {
public:
    TransactionsFilter Filter() const { return _filter; }
    // Sets the filter and tells the listeners (also when it is unchanged).
    void SetFilter(TransactionsFilter filter);

    engine::Event<> OnFilterChanged;

private:
    TransactionsFilter _filter = TransactionsFilter::Completed;
};

// A filter tab of the history.
class UI_TransactionsFilterButton : public ButtonElement {
public:
    // ---- designer data
    TransactionsFilter _filter = TransactionsFilter::Completed;
    engine::Ref<UI_TransactionsController> _controller;

protected:
    void OnButtonClick() override;
};

// The tabs' bar: the marker under the current filter's tab, its text in the
// selected colour and only the other tabs tappable; on a change the marker
// slides to the new tab.
class UI_TransactionsTopBarView : public UIBehaviourComponent {
public:
    struct FilterElement {
        TransactionsFilter filter = TransactionsFilter::Completed;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Text> text;
    };

    // ---- designer data
    engine::Ref<UI_TransactionsController> _controller;
    engine::Ref<engine::SceneObject> _selectionMarker;
    std::vector<FilterElement> _filterElements;
    engine::Color _selectedColor = engine::Color::White();
    engine::Color _normalColor{0.6f, 0.6f, 0.7f, 1};
    double _transitionDuration = 0.2;

    void Activate() override;
    void Deactivate() override;

private:
    void Show(bool animated);

    engine::ScopedSubscription _filterChanged;
    engine::Tween _markerTween;
};

}  // namespace trelvik
