#pragma once

#include <string>

#include "app/ui/elements/ButtonElement.h"

namespace trelvik {

// Logs an analytics event without parameters; nothing when no name is set.
class UI_AnalyticsEventButton : public ButtonElement {
public:
    // ---- designer data
    std::string _eventName;

protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
