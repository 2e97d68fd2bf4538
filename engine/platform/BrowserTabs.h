#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/events/Event.h"

namespace engine {

// An "android.intent.action.SEND" intent of a text, as a share action carries it.
struct ShareIntent {
    std::string action;
    std::string extraText;
    std::string type;
    bool operator==(const ShareIntent&) const = default;
};

// A pending intent made by getActivity: the intent with its request code and flags.
struct PendingIntent {
    ShareIntent intent;
    int requestCode = 0;
    int flags = 0;
    bool operator==(const PendingIntent&) const = default;
};

// One in-app browser tab the app opened, with the settings of its builder.
struct CustomTabLaunch {
    std::string url;
    // ARGB; none when the builder got no colour.
    std::optional<std::uint32_t> toolbarColor;
    bool showTitle = false;
    bool urlBarHidingEnabled = true;
    // The share state (1: share on) and the share action's pending intent.
    std::optional<int> shareState;
    std::optional<PendingIntent> shareIntent;
    bool operator==(const CustomTabLaunch&) const = default;
};

// The phone's in-app browser tabs (Custom Tabs), simulated: whether a browser
// offers the service, the pending intents made for its share action, and the
// tabs launched. One per process; tests and the runner set what it answers and
// read what the app did with it. Safe from any thread.
class BrowserTabs {
public:
    // The platform's PendingIntent flags.
    static constexpr int FLAG_MUTABLE = 33554432;
    static constexpr int FLAG_IMMUTABLE = 67108864;
    static constexpr int FLAG_UPDATE_CURRENT = 134217728;

    enum class Call { PackageName, PendingIntent, Launch };

    static BrowserTabs& Instance();
    // Back to a phone with a browser that offers the service (test isolation).
    void Reset();

    // The package of the browser that offers the service for the current
    // activity, "" when none does; throws PlatformError while PackageName fails.
    std::string GetPackageName() const;
    // "" takes the service away.
    void SetServicePackage(std::string package);

    // A pending intent that starts the intent's activity. As on current
    // phones, one without FLAG_IMMUTABLE or FLAG_MUTABLE is refused
    // (PlatformError), as is every call while PendingIntent fails.
    PendingIntent GetActivity(int requestCode, ShareIntent intent, int flags) const;

    // Opens the tab over the current activity; throws PlatformError while
    // Launch fails. Recorded when opened.
    void LaunchUrl(CustomTabLaunch launch);
    std::vector<CustomTabLaunch> Launches() const;
    // Raised on the calling thread after each launch; kept by Reset.
    Event<const CustomTabLaunch&>& OnLaunched() { return launched_; }

    // Makes every later call throw PlatformError with the message; none
    // makes it answer again.
    void SetFailure(Call call, std::optional<std::string> message);

    // android.graphics.Color.parseColor: "#RRGGBB" (opaque) or "#AARRGGBB";
    // throws PlatformError ("Unknown color") for anything else.
    static std::uint32_t ParseColor(const std::string& text);

private:
    BrowserTabs() = default;
    void ThrowIfFailing(Call call) const;

    struct State {
        std::string servicePackage = "com.android.chrome";
        std::vector<CustomTabLaunch> launches;
        std::optional<std::string> packageNameFailure;
        std::optional<std::string> pendingIntentFailure;
        std::optional<std::string> launchFailure;
    };

    mutable std::mutex mutex_;
    State state_;
    Event<const CustomTabLaunch&> launched_;
};

}  // namespace engine
