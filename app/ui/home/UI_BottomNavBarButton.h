#pragma once

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/Text.h"

namespace trelvik {

class UIStateBase;

// A button of the bottom navigation bar: lit (active colour, larger icon at
// its selected position) while the screen it stands for is open. A popup over
// that screen leaves it lit. Its tap is wired by the designers to open its
// state; the component handles no tap. The screen text marks a lit button
// "[selected]".
class UI_BottomNavBarButton : public UIBehaviourComponent, public engine::IScreenDescribable {
public:
    // ---- designer data
    UIStateBase* _activeState = nullptr;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _text;
    engine::Color _activeColor = engine::Color::White();
    engine::Color _inactiveColor = engine::Color::White();
    float _transitionDuration = 0.2f;
    float _selectedIconScale = 1.2f;
    engine::Vector2 _selectedIconPos;
    engine::Vector2 _normalIconPos;

    // The state this button stands for.
    virtual UIStateBase* ActiveState() const { return _activeState; }

    void Activate() override;
    void Deactivate() override;

    // Whether the button is shown (or animating towards) selected.
    bool IsShownSelected() const { return _lastState; }
    bool IsAnimating() const { return _sequence.IsPlaying(); }

    void DescribeOnScreen(engine::ScreenLine& line) const override;

protected:
    void OnDestroy() override;

    // The UI system's active state is this button's state; while a popup is
    // the active state, the screen beneath it counts.
    bool IsSelected() const;
    void InstantUpdate();
    void AnimatedUpdate();

private:
    void OnStateChange();

    engine::Sequence _sequence;
    bool _lastState = false;
    engine::ScopedSubscription _stateChange;
};

}  // namespace trelvik
