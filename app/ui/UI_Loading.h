#pragma once

#include <string>

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// The loading screen and its text.
class UI_Loading : public Singleton<UI_Loading> {
public:
    // Designer data: the text shown by default.
    std::string defaultText;

    void Activate() { _isActive = true; }
    void ChangeText(std::string text) { _text = std::move(text); }
    void SetDefaultText() { _text = defaultText; }

    bool IsActive() const { return _isActive; }
    const std::string& Text() const { return _text; }

private:
    bool _isActive = false;
    std::string _text;
};

}  // namespace trelvik
