#pragma once

#include <string>

#include "app/core/lifecycle/ComplexComponent.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"

namespace trelvik {

class UIBehaviour;

// Logs that a consent screen was shown, each time its screen opens (while
// this component is enabled): `_gdprEventName` with "status" =
// `_gdprEventStatusPrefix` + "_shown" in the consent kit's flow, else
// `_nonGDPREventName` with "status" = "shown".
class GDPRScreensEvents : public ComplexComponent {
public:
    // ---- designer data
    engine::Ref<UIBehaviour> _connectedBehaviour;
    std::string _nonGDPREventName;
    std::string _gdprEventName;
    std::string _gdprEventStatusPrefix;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LogShown();

    engine::ScopedSubscription _opened;
};

}  // namespace trelvik
