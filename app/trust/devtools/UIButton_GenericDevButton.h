#pragma once

#include <string>

#include "app/ui/elements/ButtonElement.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace trelvik {

// A debug-menu button that fires a backend request and prints the answer
// into its output text.
class UIButton_GenericDevButton : public ButtonElement {
public:
    // ---- designer data
    engine::Ref<engine::Text> _outputField;

    // The JSON text again, indented; throws nlohmann::json::parse_error for
    // a text that is not JSON.
    static std::string JSONPrettify(const std::string& text);

protected:
    void SetOutput(const std::string& text);
};

// The balance record, pretty-printed.
class UIButton_GetUserBalanceRequest : public UIButton_GenericDevButton {
protected:
    void OnButtonClick() override;
};

// "status = " and the name of the user status that results.
class UIButton_GetUserStatusRequest : public UIButton_GenericDevButton {
protected:
    void OnButtonClick() override;
};

// Sends the notifications system's current push token; prints the result.
class UIButton_SendPushTokenRequest : public UIButton_GenericDevButton {
protected:
    void OnButtonClick() override;
};

// The share sheet's test share; prints nothing.
class UIButton_NativeShare : public UIButton_GenericDevButton {
protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
