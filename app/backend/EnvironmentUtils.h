#pragma once

namespace trelvik {

// Selects the backend and collector endpoints (production or staging).
class EnvironmentUtils {
public:
    // Called by the start-up once the remote configuration and layouts are ready.
    static void Init();
    static bool IsInitialized();
};

}  // namespace trelvik
