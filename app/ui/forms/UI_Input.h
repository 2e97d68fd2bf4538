#pragma once

#include <string>

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "app/ui/forms/UI_InputController.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace trelvik {

// The view of a form field: a floating label that rises and shrinks while the
// field has a value or the focus, an outline, the value and an error line.
// It shows what its controller (on the same object) holds. Opening its screen
// anew puts the controller's default in; coming back to it keeps what was
// entered.
class UI_Input : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<engine::Image> _textLayout;
    engine::Ref<engine::Node> _textLayoutParent;
    engine::Ref<engine::Text> _inputNameText;
    engine::Ref<engine::Image> _outlineImage;
    engine::Ref<engine::Text> _inputText;
    engine::Ref<engine::Text> _errorText;
    float _transitionDuration = 0.2f;
    engine::Color _selectedColor{0.2f, 0.55f, 0.95f, 1};
    engine::Color _outlineEmptyColor{0.45f, 0.47f, 0.55f, 1};
    engine::Color _outlineNormalColor{0.75f, 0.77f, 0.82f, 1};
    engine::Color _inputNameTextEmptyColor{0.55f, 0.58f, 0.66f, 1};
    engine::Color _inputNameTextNormalColor{0.75f, 0.77f, 0.82f, 1};
    engine::Color _inputTextNormalColor = engine::Color::White();
    engine::Color _errorColor{0.92f, 0.3f, 0.3f, 1};

    bool IsSelected() const { return _isSelected; }
    bool HasError() const { return _hasError; }
    const std::string& ErrorMessage() const { return _errorMessage; }
    UI_InputController* InputController() const { return _inputController.Get(); }

    void Activate() override;

    // The view update of an opening: nothing after going back, else a fresh
    // view of the controller's default.
    virtual void UpdateView();
    // The fresh view, whatever the way the screen was reached.
    virtual void RefreshView();
    virtual void UpdateColors();
    virtual engine::Tween SetIsSelected(bool selected);
    virtual engine::Tween SetHasValue(bool hasValue);
    // Where the label rests: its own x, half the parent's height with a value.
    virtual engine::Vector2 GetTextPosition() const;
    // Shows the text as the value.
    virtual void SetValue(const std::string& text);
    virtual void UpdateError(const std::string& error);
    virtual void ClearError();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void KillAnimations();
    float LabelScale() const { return _hasValue ? 0.8f : 1.0f; }

    engine::Ref<UI_InputController> _inputController;
    bool _hasValue = false;
    bool _hasError = false;
    std::string _errorMessage;
    engine::Sequence _valueAnimation;
    engine::Sequence _selectionAnimation;
    bool _isSelected = false;

private:
    engine::ScopedSubscription _onError;
};

}  // namespace trelvik
