#pragma once

#include <string_view>

#include "app/core/logging/AbstractLogger.h"

namespace trelvik {

// The app's channel loggers, one per area:
//
//   UILogger::Log([&] { return "opened " + state; });
//   AdsLogger::Log([] { return "no fill"; }, LogSeverity::Warning, {"interstitial"});
//   try { ... } catch (const std::exception& e) { TrelvikLogger::Exception(e, LogSeverity::Error, "while
//   saving"); }
//
// The settings entry of a logger is its class name ("UILogger"); the channel is
// that name without "Logger". Loggers of the same channel share one setting.

struct AdsLogger : ChannelLogger<AdsLogger> {
    static constexpr std::string_view ChannelName = "Ads";
};
struct AnalyticsLogger : ChannelLogger<AnalyticsLogger> {
    static constexpr std::string_view ChannelName = "Analytics";
};
struct AppsFlyerLogger : ChannelLogger<AppsFlyerLogger> {
    static constexpr std::string_view ChannelName = "AppsFlyer";
};
struct AssetManagementLogger : ChannelLogger<AssetManagementLogger> {
    static constexpr std::string_view ChannelName = "AssetManagement";
};
struct TrelvikLogger : ChannelLogger<TrelvikLogger> {
    static constexpr std::string_view ChannelName = "Trelvik";
};
struct TR_RemoteConfigLogger : ChannelLogger<TR_RemoteConfigLogger> {
    static constexpr std::string_view ChannelName = "TR_RemoteConfig";
};
struct GamesManagerLogger : ChannelLogger<GamesManagerLogger> {
    static constexpr std::string_view ChannelName = "GamesManager";
};
struct StorageLogger : ChannelLogger<StorageLogger> {
    static constexpr std::string_view ChannelName = "Storage";
};
struct UILogger : ChannelLogger<UILogger> {
    static constexpr std::string_view ChannelName = "UI";
};
struct UtilsLogger : ChannelLogger<UtilsLogger> {
    static constexpr std::string_view ChannelName = "Utils";
};
struct AppRatingLogger : ChannelLogger<AppRatingLogger> {
    static constexpr std::string_view ChannelName = "AppRating";
};
struct TrustSystemLogger : ChannelLogger<TrustSystemLogger> {
    static constexpr std::string_view ChannelName = "TrustSystem";
};

// The channels of the shared halvoric packages ("Storage", "UI" and "Utils"
// are the loggers above).
struct CoreLogger : ChannelLogger<CoreLogger> {
    static constexpr std::string_view ChannelName = "Core";
};
struct SystemsLogger : ChannelLogger<SystemsLogger> {
    static constexpr std::string_view ChannelName = "Systems";
};
struct RemoteConfigLogger : ChannelLogger<RemoteConfigLogger> {
    static constexpr std::string_view ChannelName = "RemoteConfig";
};
struct CustomNativePluginsLogger : ChannelLogger<CustomNativePluginsLogger> {
    static constexpr std::string_view ChannelName = "CustomNativePlugins";
};

}  // namespace trelvik
