#pragma once

// Reading what the runner and the screen text print.

#include <filesystem>
#include <string>
#include <vector>

namespace trelvik::testing {

// The coin counter's value in one printed screen ("1,020 (coin)"), or -1
// when the screen shows no counter.
int CounterOnScreen(const std::string& screen);

// The printed screens of a text, each from its "screen: " line to the next.
std::vector<std::string> SplitScreens(const std::string& text);

// <build>/bin/trelvik, next to the running test program's build.
std::filesystem::path RunnerPath();

// A walk-through script of the runner, tests/walkthroughs/<name>.
std::filesystem::path WalkthroughPath(const std::string& name);

// The whole file as text ("" when it cannot be read).
std::string ReadFile(const std::filesystem::path& file);

}  // namespace trelvik::testing
