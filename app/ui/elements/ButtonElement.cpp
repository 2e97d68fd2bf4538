/*
 * Ties a sound and an action to a button's click as two subscriptions that are added and removed
 * together.
 */
#include "app/ui/elements/ButtonElement.h"

#include "app/core/sound/AudioSystem.h"

namespace trelvik {

void ButtonClickListeners::Add(engine::Button* button, std::function<void()> playSound,
                               std::function<void()> onClick) {
    // Comes before the null test, so passing no button still releases the earlier one, and adding
    // again does not double the handlers.
    Remove();
    if (!button) return;
    _button = engine::RefTo(button);
    _sound = button->onClick.Subscribe(std::move(playSound));
    _click = button->onClick.Subscribe(std::move(onClick));
}

void ButtonClickListeners::Remove() {
    // The button may be gone before its listeners. Then there is nothing to unsubscribe from, and
    // just the stored reference and tokens are cleared.
    if (auto* button = _button.Get()) {
        button->onClick.Unsubscribe(_sound);
        button->onClick.Unsubscribe(_click);
    }
    _button.Reset();
    _sound = {};
    _click = {};
}

void PlayButtonSound(const std::string& soundId) {
    AudioSystem::Play(soundId);
}

void ButtonElement::Awake() {
    ComponentGetter<engine::Button>::Awake();
    // The sound id is asked for at each click, not here, so an override may return a different
    // sound over time.
    _listeners.Add(
        Component(), [this] { PlayButtonSound(GetButtonSoundId()); }, [this] { OnButtonClick(); });
}

void ButtonElement::OnDestroy() {
    ComponentGetter<engine::Button>::OnDestroy();
    _listeners.Remove();
}

}  // namespace trelvik
