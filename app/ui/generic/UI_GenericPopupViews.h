#pragma once

#include "app/ui/behaviours/IUIBehaviourComponent.h"
#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "app/ui/elements/ButtonElement.h"
#include "app/ui/elements/TextElementBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace trelvik {

class UIGenericPopupState;

// The views of the generic popup; each reads the open data of its popup
// whenever the popup opens.

// The title key, translated as it is written.
class UI_GenericPopupTitleText : public TextElementBehaviour {
public:
    void UpdateView() override;
};

// The override text when not empty, else the description's text when it has
// one, else nothing; the override font size or 42.
class UI_GenericPopupText : public TextElementBehaviour {
public:
    static constexpr float kDefaultFontSize = 42;
    void UpdateView() override;
};

// The main button: its label (the first text below it) is the button key,
// capitalised; a click sounds, then runs the open data's main action.
class UI_GenericPopupButton : public ButtonElement_GetterT2<engine::Text, ComponentGetterInChildren>,
                              public IUIBehaviourComponent {
public:
    UIBehaviour* GetUIBehaviour() const override { return _uiBehaviour.Get(); }
    void SetUIBehaviour(UIBehaviour* behaviour) override;
    void Activate() override;

protected:
    void OnButtonClick() override;

private:
    engine::Ref<UIBehaviour> _uiBehaviour;
};

// The icon, shown only when the description has one, with its sprite and size.
class UI_GenericPopupIcon : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<engine::Node> _icon;
    engine::Ref<engine::Image> _image;

    void Activate() override;
};

// The cancel button, shown when the description asks for it.
class UI_CancelButtonView : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<engine::Node> _cancelButton;

    void Activate() override;
};

}  // namespace trelvik
