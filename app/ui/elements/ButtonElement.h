#pragma once

#include <functional>
#include <string>

#include "app/ui/elements/ComponentGetter.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace trelvik {

// The two listeners a button element adds to its button's click: first the
// button's sound, then its action, so every click sounds before it acts.
class ButtonClickListeners {
public:
    void Add(engine::Button* button, std::function<void()> playSound, std::function<void()> onClick);
    void Remove();

private:
    engine::Ref<engine::Button> _button;
    engine::SubscriptionToken _sound;
    engine::SubscriptionToken _click;
};

// The sound a button element plays on every click (AudioSystem::PlaySound).
void PlayButtonSound(const std::string& soundId);

// A button on the element's own object that plays its sound, then acts.
// Derived buttons implement OnButtonClick and may change the sound.
class ButtonElement : public ComponentGetter<engine::Button> {
public:
    virtual std::string GetButtonSoundId() const { return "default_button_sound"; }

protected:
    void Awake() override;
    void OnDestroy() override;
    virtual void OnButtonClick() = 0;

private:
    ButtonClickListeners _listeners;
};

// The click wiring of the button elements that cache more components than
// their button, which is the first of them. On destruction it removes its
// listeners only (the creation hook's destroy call is not made).
template <typename Getter>
class ButtonElementWith : public Getter {
public:
    virtual std::string GetButtonSoundId() const { return "default_button_sound"; }

protected:
    void Awake() override {
        Getter::Awake();
        _listeners.Add(
            this->Component1(), [this] { PlayButtonSound(GetButtonSoundId()); }, [this] { OnButtonClick(); });
    }
    void OnDestroy() override { _listeners.Remove(); }
    virtual void OnButtonClick() = 0;

private:
    ButtonClickListeners _listeners;
};

// A button element with one more cached component (a label below it, for example).
template <typename T2Component, typename T2Getter = SimpleComponentGetter>
using ButtonElement_GetterT2 =
    ButtonElementWith<ComponentGetter_T2<engine::Button, T2Component, SimpleComponentGetter, T2Getter>>;

// The same with two more cached components.
template <typename T2Component, typename T3Component, typename T2Getter = SimpleComponentGetter,
          typename T3Getter = SimpleComponentGetter>
using ButtonElement_GetterT3 = ButtonElementWith<
    ComponentGetter_T3<engine::Button, T2Component, T3Component, SimpleComponentGetter, T2Getter, T3Getter>>;

}  // namespace trelvik
