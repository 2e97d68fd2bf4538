/*
 * Holds the loading screen's text and empties it on Activate: at once if localization is ready or
 * absent, otherwise one frame after it becomes ready. Texts pass through ChangeText, which keeps a
 * copy in _text so that Text has an answer without a label.
 */
#include "app/ui/UI_Loading.h"

#include "app/core/localization/LocalizationSystem.h"
#include "app/ui/behaviours/UIBehaviour.h"

namespace trelvik {

void UI_Loading::Awake() {
    Singleton<UI_Loading>::Awake();
    // A duplicate instance leaves the content nodes alone.
    if (!IsPrimaryInstance()) return;
    if (_androidContent) _androidContent->SetActive(true);
    if (_iOSContent) _iOSContent->SetActive(false);
}

UIBehaviour* UI_Loading::GetUIBehaviour() const {
    return Object().GetComponentInParent<UIBehaviour>();
}

void UI_Loading::Activate() {
    _isActive = true;
    auto* localization = LocalizationSystem::Instance();
    if (!localization || localization->IsInitialized()) {
        SetDefaultText();
        return;
    }
    StartRoutine(SetDefaultTextOnceLocalized());
}

engine::Routine UI_Loading::SetDefaultTextOnceLocalized() {
    auto ready = [] {
        // Looked up on each check, so the wait also ends if the localization system goes away.
        auto* localization = LocalizationSystem::Instance();
        return !localization || localization->IsInitialized();
    };
    co_await engine::WaitUntil(ready);
    co_await engine::NextFrame();
    // This also clears a text written through ChangeText during the wait.
    SetDefaultText();
}

void UI_Loading::ChangeText(std::string text) {
    _text = std::move(text);
    if (_loadingText) _loadingText->SetText(_text);
}

void UI_Loading::SetDefaultText() {
    ChangeText("");
}

const std::string& UI_Loading::Text() const {
    return _loadingText ? _loadingText->text : _text;
}

}  // namespace trelvik
