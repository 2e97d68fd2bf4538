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

// The printed screens whose header names the state ("HomeState"), in order.
std::vector<std::string> ScreensOf(const std::string& out, const std::string& state);

// <build>/bin/trelvik, next to the running test program's build.
std::filesystem::path RunnerPath();

// A walk-through script of the runner, tests/walkthroughs/<name>.
std::filesystem::path WalkthroughPath(const std::string& name);

// The same path quoted for the runner's command line ("'/…/name'").
std::string Walkthrough(const std::string& name);

// The whole file as text ("" when it cannot be read).
std::string ReadFile(const std::filesystem::path& file);

// How often the text holds what.
int CountOf(const std::string& text, const std::string& what);

// Polls the file (a running runner's output) until it holds the text that
// many times; false when the wall-clock seconds pass first.
bool WaitFor(const std::filesystem::path& file, const std::string& what, int times, double seconds = 60);

// What one run of a program printed and how it ended.
struct RunResult {
    int status = -1;  // the exit status; -1 when it did not exit (a signal)
    std::string out;
    std::string err;
};

// Runs the runner (or another program taking its options) in the folder with
// "--data-dir data" and the arguments, at most two minutes of wall time, so no
// development backend data of this machine is found. `environment` goes
// before the command ("LANG=C"). A fresh data folder starts as a returning
// user's, its tutorial shown (MarkTutorialShownInDataFolder), so the start-up
// goes on to the home screen; a relaunch finds its store as it was.
RunResult RunRunner(const std::filesystem::path& folder, const std::string& arguments,
                    const std::string& environment = "", const std::filesystem::path& program = RunnerPath());

// The same with a time-out of its own (RunRunner's is 120 s), for a run
// whose script waits through hours of the app's time.
RunResult RunRunnerAtMost(const std::filesystem::path& folder, const std::string& arguments, int timeoutSeconds);

// The same as a first run: a fresh data folder stays empty, so the start-up
// stops at the tutorial.
RunResult RunRunnerMeetingTutorial(const std::filesystem::path& folder, const std::string& arguments,
                                   const std::string& environment = "");

// The name of the last "screen: " block printed ("HomeState"), or "".
std::string LastScreenName(const std::string& out);

// The same, not counting a last block that is the first-game nudge (the
// install-game popup that ends every run with no game played): the screen
// the popup stands over.
std::string LastScreenNameUnderNudge(const std::string& out);

}  // namespace trelvik::testing
