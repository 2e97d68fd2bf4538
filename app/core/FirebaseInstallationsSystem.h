#pragma once

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// Sets the analytics service's installation id as the user property
// "fir_installation_id".
class FirebaseInstallationsSystem : public Singleton<FirebaseInstallationsSystem> {
public:
    // Requests the installation id; the property is set when it arrives.
    void Initialize();
};

}  // namespace trelvik
