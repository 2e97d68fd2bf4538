#pragma once

#include <string>

#include "app/ui/elements/ButtonElement.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace trelvik {

// A line of the debug menu that shows one of the user's identifiers or data
// (read when it is enabled) and copies it to the clipboard on a tap.
class UI_DebugField : public ButtonElement {
public:
    // ---- designer data
    engine::Ref<engine::Text> _text;

    virtual std::string GetValue() const = 0;

protected:
    void OnEnable() override;
    void OnButtonClick() override;
};

// The advertising id.
class UI_IDFADebugField : public UI_DebugField {
public:
    std::string GetValue() const override;
};

// The device id.
class UI_IDFVDebugField : public UI_DebugField {
public:
    std::string GetValue() const override;
};

// The service's user id.
class UI_TrelvikUserIdDebugField : public UI_DebugField {
public:
    std::string GetValue() const override;
};

// The stored attribution data as indented JSON.
class UI_AttributionDataDebugField : public UI_DebugField {
public:
    std::string GetValue() const override;
};

// The stored push token of the current environment; empty without one.
class UI_PushNotificationsTokenDebugField : public UI_DebugField {
public:
    std::string GetValue() const override;
};

}  // namespace trelvik
