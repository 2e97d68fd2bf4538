#pragma once

#include <string>

namespace engine {
class World;
}

namespace trelvik {

// Configures the log channels from the settings asset "HVLoggers_Settings";
// the first thing the start-up does.
class LoggerSettings {
public:
    // Without the asset nothing changes. Otherwise the LoggersDispatcher is
    // made when none lives, and each entry in order: an enabled one opens the
    // channel named by its ChannelName with every "Logger" removed ("UILogger"
    // opens "UI") at its minimum severity; a disabled one removes the channel
    // named by its ChannelName as it stands. An unreadable asset changes
    // nothing and a malformed entry is skipped, each with a console warning.
    // Returns whether the asset was applied.
    static bool Apply(engine::World& world);

    // "UILogger" gives "UI", "TR_RemoteConfigLogger" gives "TR_RemoteConfig".
    static std::string ChannelOf(std::string loggerName);
};

}  // namespace trelvik
