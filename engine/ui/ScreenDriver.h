#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/World.h"

namespace engine {

// Drives a world as a user at a terminal does, one action a line:
//   tap ID            a tap at the centre of the element (through the event
//                     system, so a covered or disabled element does not react)
//   tap ID N          N taps one frame apart, settled once after the last
//   back              the back key
//   type ID TEXT      taps the input field, replaces its text by typing TEXT
//                     character by character, then closes the keyboard (the
//                     edit ends and the field gives up the focus)
//   focus ID, blur    taps a field / clears the selection
//   scroll ID DY      scrolls a scroll view by DY pixels (positive: further down)
//   drag ID DX        a drag begun on the element and ended DX pixels to the
//                     side (negative: to the left), through the event system
//   wait SECONDS      runs the frames of that much game time (at most a day)
//   frames N          runs N frames (at most a million)
//   wait-for NAME [SECONDS]  runs game time until NAME is shown: the header
//                     (the active state's name) is NAME, or an element of
//                     the screen text is (#57 or 57, a node name, a text in
//                     double quotes); then the settle time. Fails when
//                     SECONDS (default 30) pass first.
//   focus-lost, focus-gained, pause, resume   the application's focus and pause
//   screen            prints the screen text;  tree: prints every node
//   quit              asks the application to quit and ends the run
// IDs are those the screen text prints (#57 or 57), a node's name, or a
// label in double quotes ("Play"). Blank lines and lines starting with '#'
// are skipped. After tap, back, type, focus, blur, scroll and drag the world runs
// for the settle time, so transitions finish before the next action.
class ScreenDriver {
public:
    struct Options {
        double settleSeconds = 0.5;
        // The first line of each screen block (active state, history...).
        std::function<std::string()> header;
        // How game time is run for wait and the settle time; World::RunFor
        // when not set (an app that waits on the network paces its frames).
        std::function<void(double seconds)> runFor;
    };
    static constexpr double kMaxWaitSeconds = 86400;
    static constexpr int kMaxFrames = 1000000;
    static constexpr double kDefaultWaitForSeconds = 30;
    static constexpr int kMaxRepeatedTaps = 100;
    // A script file larger than this is refused.
    static constexpr std::size_t kMaxScriptBytes = 1 << 20;

    struct Result {
        bool ok = true;
        bool quit = false;
        std::string error;
    };
    // A command of the app's own ("lang German"): gets the words after its
    // name and returns an error text, empty on success.
    using Command = std::function<std::string(const std::vector<std::string>& args)>;

    ScreenDriver(World& world, std::ostream& out);
    ScreenDriver(World& world, std::ostream& out, Options options);

    // The usage lines (one or more, without the leading spaces) are listed
    // by `help` after the driver's own actions.
    void AddCommand(std::string name, Command command, std::string usage = {});

    Result Execute(std::string_view line);
    // Runs every line; stops at the first error (when asked) or at quit.
    Result RunScript(std::istream& in, bool stopOnError = true);
    // The same from a file (an error when it cannot be read).
    Result RunScriptFile(const std::filesystem::path& path, bool stopOnError = true);
    // Reads actions from a terminal, writing a prompt and reporting errors to
    // the error stream without stopping.
    Result RunInteractive(std::istream& in, std::ostream& err);

    void PrintScreen();
    // The driver's own actions, then the usage lines of commands of the app.
    static std::string Help(const std::vector<std::string>& commandUsages = {});
    // Those and the commands added, as `help` prints them.
    std::string HelpWithCommands() const { return Help(usages_); }

private:
    void Settle();
    void RunFor(double seconds);
    // The header is the name, or an element of the screen text is.
    bool Shown(std::string_view name);
    Result WaitFor(std::string_view name, std::string_view seconds);

    World& world_;
    std::ostream& out_;
    Options options_;
    std::map<std::string, Command, std::less<>> commands_;
    std::vector<std::string> usages_;
};

}  // namespace engine
