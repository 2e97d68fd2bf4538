#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/records/remoteconfig/HelpItem.h"
#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace trelvik {

// One question of the help popup: a tap on it shows its answer (the item
// grows, the arrow turns down) or hides it again.
class UI_HelpItem : public ComplexComponent {
public:
    // ---- designer data
    engine::Ref<engine::Node> _infoTextRect;
    engine::Ref<engine::Node> _itemContainer;
    engine::Ref<engine::Node> _arrow;
    engine::Ref<engine::Node> _infoTextMask;
    // The list the items stand in, scrolled to its end when the last opens.
    engine::Ref<engine::ScrollRect> _scroll;
    float _collapsedHeight = 140;
    float _expandDuration = 0.3f;

    static constexpr float kCollapsedAngle = -90;
    static constexpr float kAnswerPadding = 25;

    void SetItem(HelpItem item, int index, bool isLast);
    const HelpItem& Item() const { return _item; }
    bool HasItem() const { return _hasItem; }
    int Index() const { return _index; }
    bool IsExpanded() const { return _isExpanded; }
    engine::Event<> OnHelpItemChanged;

    void OnItemClicked();
    void Collapse();
    void CollapseInstant();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Expand();
    void RebuildLayout();

    HelpItem _item;
    bool _hasItem = false;
    int _index = 0;
    bool _isLast = false;
    bool _isExpanded = false;
    engine::Sequence _sequence;
    engine::RoutineHandle _expandRoutine;
    engine::ScopedSubscription _click;
};

// The question's or the answer's text of its item, in the user's language
// (else English, else the first text); it follows the item and the language.
// A change of language closes the item at once.
class UI_HelpItemText : public ComplexComponent {
public:
    // ---- designer data
    bool _isTitle = true;

    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }
    void Update() override;
    void OnDestroy() override;

private:
    engine::ScopedSubscription _onChanged;
    std::string _language;
};

// The help popup's list: on its first activation one item per entry of
// "help_texts", in order.
class UI_HelpPopupContent : public UIBehaviourComponent {
public:
    // ---- designer data
    std::function<UI_HelpItem*(engine::Node* parent)> _itemTemplate;
    engine::Ref<engine::Node> _content;

    void Activate() override;
    const std::vector<engine::Ref<UI_HelpItem>>& Items() const { return _instantiatedHelpItems; }

private:
    bool _isInitialized = false;
    std::vector<engine::Ref<UI_HelpItem>> _instantiatedHelpItems;
};

}  // namespace trelvik
