#pragma once

#include <functional>
#include <memory>

namespace trelvik {

// The app-wide screens that the start-up opens before the UI system is in
// charge of them. The UI fills this in; until it does nothing is installed
// and the callers fall back to what they can do without a screen.
class IStartupScreens {
public:
    virtual ~IStartupScreens() = default;

    // Opens the no-internet screen. Its retry action goes back one screen and
    // then calls onRetry.
    virtual void ShowNoInternetConnection(std::function<void()> onRetry) = 0;

    // The installed screens; null when none (main thread only).
    static std::shared_ptr<IStartupScreens> Installed();
    // Installs the screens; null removes them.
    static void Install(std::shared_ptr<IStartupScreens> screens);
};

}  // namespace trelvik
