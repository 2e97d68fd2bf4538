#pragma once

#include "app/ui/elements/ButtonElement.h"
#include "app/ui/forms/DropdownElement.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace trelvik {

class UI_DropdownInput;

// One choice in a drop-down's list: a button whose image shows whether its
// choice is the selected one. It finds its image on its own object and its
// drop-down among its parents.
class UI_DropdownElement : public ButtonElement {
public:
    // ---- designer data
    engine::Ref<engine::Text> _text;
    engine::Color _selectedColor{0.2f, 0.55f, 0.95f, 1};
    engine::Color _normalColor{0.16f, 0.18f, 0.26f, 1};
    float _transitionDuration = 0.2f;

    const DropdownElement& Element() const { return _element; }
    DropdownElement& Element() { return _element; }
    // Binds the choice: its text and colour at once.
    virtual void SetElement(const DropdownElement& element);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnButtonClick() override;

private:
    void OnSelectedElementChanged();
    engine::Color ColorFor() const { return _element.isSelected ? _selectedColor : _normalColor; }

    DropdownElement _element;
    engine::Ref<engine::Image> _image;
    engine::Ref<UI_DropdownInput> _dropdown;
    engine::Tween _colorAnimation;
    engine::ScopedSubscription _onSelectedChanged;
};

}  // namespace trelvik
