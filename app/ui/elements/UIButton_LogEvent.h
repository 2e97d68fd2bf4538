#pragma once

#include <string>

#include "app/ui/elements/ButtonElement.h"

namespace trelvik {

// Logs an analytics event without parameters.
class UIButton_LogEvent : public ButtonElement {
public:
    // ---- designer data
    std::string _eventName;

protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
