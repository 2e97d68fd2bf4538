#pragma once

#include <string>

#include "app/core/lifecycle/Singleton.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace trelvik {

class UIBehaviour;

// The loading screen's text holder, on the loading screen's object. When
// created it shows the Android content and hides the iOS one. The online
// start-up calls Activate, which empties the loading text once the
// localization system is ready; the server phase writes its progress here.
class UI_Loading : public Singleton<UI_Loading> {
public:
    // ---- designer data
    engine::Node* _androidContent = nullptr;
    engine::Node* _iOSContent = nullptr;
    engine::Text* _loadingText = nullptr;

    // The behaviour of the loading screen.
    UIBehaviour* GetUIBehaviour() const;

    void Activate();
    void ChangeText(std::string text);
    // Empties the loading text.
    void SetDefaultText();

    // Activate has been called.
    bool IsActive() const { return _isActive; }
    const std::string& Text() const;

protected:
    void Awake() override;

private:
    engine::Routine SetDefaultTextOnceLocalized();

    bool _isActive = false;
    std::string _text;
};

}  // namespace trelvik
