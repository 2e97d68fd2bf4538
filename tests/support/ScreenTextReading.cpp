/*
 * Runs the runner program through the shell and takes its printed text apart into screens, names
 * and counts. A run writes both output streams to files in its own folder, and these are read back
 * into a RunResult once the program has ended. The screen functions then cut such text at its
 * "screen: " markers. Two of the run functions seed the data folder before the launch, and the
 * third launches on the folder as it is.
 */
#include "tests/support/ScreenTextReading.h"

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "tests/support/TutorialSeeding.h"

namespace trelvik::testing {

int CounterOnScreen(const std::string& screen) {
    // The group takes the commas along: "1,020 (coin)" matches as "1,020", and the loop below
    // drops the comma so that std::stoi reads 1020 and not 1.
    static const std::regex counter(R"re(Text "([0-9,]+) \(coin\)")re");
    std::smatch match;
    if (!std::regex_search(screen, match, counter)) return -1;
    std::string digits;
    for (char c : match[1].str())
        if (c != ',') digits += c;
    return std::stoi(digits);
}

std::vector<std::string> SplitScreens(const std::string& text) {
    std::vector<std::string> screens;
    for (auto at = text.find("screen: "); at != std::string::npos;) {
        // Searching from at + 1 keeps the current marker from being found again. Text before the
        // first marker belongs to no screen and is left out; the last screen runs to the end of
        // the text.
        const auto next = text.find("screen: ", at + 1);
        screens.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next;
    }
    return screens;
}

std::vector<std::string> ScreensOf(const std::string& out, const std::string& state) {
    std::vector<std::string> found;
    // The line break is part of the comparison, so "HomeState" does not match a longer name that
    // starts with it.
    for (const auto& screen : SplitScreens(out))
        if (screen.rfind("screen: " + state + "\n", 0) == 0) found.push_back(screen);
    return found;
}

std::filesystem::path RunnerPath() {
    std::error_code error;
    // The link names the running test program: two steps up from <build>/tests/program is <build>.
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path().parent_path() / "bin" / "trelvik";
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int CountOf(const std::string& text, const std::string& what) {
    int count = 0;
    // The search moves on by one character, so overlapping finds count: "aa" is found twice in
    // "aaa".
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

bool WaitFor(const std::filesystem::path& file, const std::string& what, int times, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (CountOf(ReadFile(file), what) >= times) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::filesystem::path WalkthroughPath(const std::string& name) {
    // This file is tests/support/ScreenTextReading.cpp.
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "walkthroughs" / name;
}

std::string Walkthrough(const std::string& name) { return "'" + WalkthroughPath(name).string() + "'"; }

namespace {

RunResult RunProgram(const std::filesystem::path& folder, const std::string& arguments,
                     const std::string& environment, const std::filesystem::path& program, int timeoutSeconds = 120) {
    // `environment` and `arguments` go in unquoted so that each can hold several words; paths with
    // spaces in the arguments need quotes of their own, as Walkthrough gives them.
    const std::string command = "cd '" + folder.string() + "' && " + environment + " timeout " +
                                std::to_string(timeoutSeconds) + " '" +
                                program.string() + "' --data-dir data " + arguments + " > out.txt 2> err.txt";
    RunResult result;
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not an exit code: a raw 256 unpacks to exit status 1.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = ReadFile(folder / "out.txt");
    result.err = ReadFile(folder / "err.txt");
    return result;
}

}  // namespace

RunResult RunRunner(const std::filesystem::path& folder, const std::string& arguments,
                    const std::string& environment, const std::filesystem::path& program) {
    MarkTutorialShownInDataFolder(folder / "data");
    return RunProgram(folder, arguments, environment, program);
}

RunResult RunRunnerAtMost(const std::filesystem::path& folder, const std::string& arguments, int timeoutSeconds) {
    MarkTutorialShownInDataFolder(folder / "data");
    return RunProgram(folder, arguments, "", RunnerPath(), timeoutSeconds);
}

RunResult RunRunnerMeetingTutorial(const std::filesystem::path& folder, const std::string& arguments,
                                   const std::string& environment) {
    return RunProgram(folder, arguments, environment, RunnerPath());
}

std::string LastScreenName(const std::string& out) {
    const auto at = out.rfind("screen: ");
    if (at == std::string::npos) return "";
    const auto end = out.find('\n', at);
    return out.substr(at + 8, end == std::string::npos ? std::string::npos : end - at - 8);
}

std::string LastScreenNameUnderNudge(const std::string& out) {
    const auto at = out.rfind("screen: ");
    if (at == std::string::npos) return "";
    const std::string last = out.substr(at);
    const bool nudge = last.rfind("screen: GenericPopupState\n", 0) == 0 &&
                       last.find("Image icon_install_game\n") != std::string::npos;
    if (!nudge) return LastScreenName(out);
    // The popup stands over the home screen when the home canvas is drawn under it.
    return last.find("] HomeScreen α=") != std::string::npos ? "HomeState" : LastScreenName(out.substr(0, at));
}

}  // namespace trelvik::testing
