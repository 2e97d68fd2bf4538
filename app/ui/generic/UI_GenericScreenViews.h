#pragma once

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "app/ui/elements/ButtonElement.h"
#include "app/ui/elements/ComponentGetters.h"
#include "app/ui/elements/TextElementBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Node.h"

namespace trelvik {

// The views of the generic screen; each reads the open record of its screen
// whenever the screen opens. A text override that is set, even to an empty
// text, is shown as it is; otherwise the description's key, capitalised,
// when the description has that text; otherwise nothing.

class UI_GenericScreenTitleText : public TextElementBehaviour {
public:
    void UpdateView() override;
};

class UI_GenericScreenInfoText : public TextElementBehaviour {
public:
    void UpdateView() override;
};

class UI_GenericScreenMainButtonText : public TextElementBehaviour {
public:
    void UpdateView() override;
};

// The main button, shown when the description has one; a click plays the
// button sound, then runs the record's main action.
class UI_GenericScreenMainButtonView : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<engine::Button> _button;

    void Activate() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ButtonClickListeners _listeners;
};

// The secondary button's label: the record's secondary text.
class UI_GenericScreenSecondaryButtonText : public TextElementBehaviour {
public:
    void UpdateView() override;
};

// The secondary button, shown only with a non-empty secondary text; a click
// runs the record's secondary action (no sound of its own).
class UI_GenericScreenSecondaryButtonView : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<engine::Button> _button;

    void Activate() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::ScopedSubscription _click;
};

// The support button, shown when the description asks for it.
class UI_GenericScreenSupportButtonView : public UIBehaviourComponent {
public:
    engine::Ref<engine::Node> _supportButton;
    void Activate() override;
};

// The cancel button, shown when the description asks for it.
class UI_GenericScreenCancelButtonView : public UIBehaviourComponent {
public:
    engine::Ref<engine::Node> _cancelButton;
    void Activate() override;
};

// The icon: the description's sprite at its size.
class UI_GenericScreenImage : public UIBehaviourComponent {
public:
    engine::Ref<engine::Image> _image;
    void Activate() override;
};

// On the support button: a click records the description's id as the place
// the support form was opened from.
class UI_GenericScreenContactUsLocationButton : public UIBehaviourComponent {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Cached<engine::Button> _button;
    engine::ScopedSubscription _click;
};

}  // namespace trelvik
