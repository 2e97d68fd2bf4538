#pragma once

namespace trelvik {

// The names of the app's scenes.
inline constexpr const char* kLoadingScene = "loading";
inline constexpr const char* kMainScene = "main";

}  // namespace trelvik
