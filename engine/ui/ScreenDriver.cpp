/*
 * Turns lines of text into actions on a world and reports each outcome as a Result. Execute is the
 * centre: it cuts a line into words, looks elements up through ScreenText and acts through the
 * event system, the input or the world. RunScript, RunScriptFile and RunInteractive feed it lines
 * and differ in where these come from and what an error does. Waiting and settling go through
 * RunFor, so the app's own pacing applies there, while single frames are run on the world
 * directly.
 */
#include "engine/ui/ScreenDriver.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/io/FileReading.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {

// Returns a view into the caller's text, not a copy, so that text must outlive the result.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// The next word; a word in double quotes may hold spaces and keeps its quotes.
std::string_view NextWord(std::string_view& rest) {
    // Each call cuts one word off the front of rest, so repeated calls walk the line: tap "Play
    // now" 3 gives tap, then "Play now" with its quotes, then 3, then an empty view that means the
    // end.
    rest = Trim(rest);
    if (rest.empty()) return {};
    std::size_t end = 0;
    if (rest.front() == '"') {
        end = rest.find('"', 1);
        // Without a closing quote the word runs to the end of the line; otherwise the + 1 takes
        // the closing quote in.
        end = end == std::string_view::npos ? rest.size() : end + 1;
    } else {
        end = rest.find_first_of(" \t");
        if (end == std::string_view::npos) end = rest.size();
    }
    std::string_view word = rest.substr(0, end);
    rest = rest.substr(end);
    return word;
}

// Succeeds only if the whole word is used up: "1.5" passes, "1.5s" does not. strtod also accepts
// "nan" and "inf", which is why wait and drag test isfinite as well.
bool ParseNumber(std::string_view word, double& value) {
    std::string s(word);
    if (s.empty()) return false;
    // strtod sets errno on a range error but does not clear it, so an old value would fail a good
    // number.
    errno = 0;
    char* end = nullptr;
    value = std::strtod(s.c_str(), &end);
    return errno == 0 && end && *end == '\0';
}

ScreenDriver::Result Fail(std::string error) { return {false, false, std::move(error)}; }

}  // namespace

ScreenDriver::ScreenDriver(World& world, std::ostream& out) : ScreenDriver(world, out, Options{}) {}

ScreenDriver::ScreenDriver(World& world, std::ostream& out, Options options)
    : world_(world), out_(out), options_(std::move(options)) {}

// Adding a name again replaces the command. Usage lines are kept in the order they were added.
void ScreenDriver::AddCommand(std::string name, Command command, std::string usage) {
    commands_[std::move(name)] = std::move(command);
    if (!usage.empty()) usages_.push_back(std::move(usage));
}


void ScreenDriver::RunFor(double seconds) {
    if (options_.runFor)
        options_.runFor(seconds);
    else
        world_.RunFor(seconds);
}

void ScreenDriver::Settle() {
    // With a settle time of 0 no frame runs at all, so an action's effects wait for the next one
    // that runs frames.
    if (options_.settleSeconds > 0) RunFor(options_.settleSeconds);
}

bool ScreenDriver::Shown(std::string_view name) {
    // The header is compared with the name as written, so a name in quotes is matched against
    // element texts instead.
    if (options_.header && options_.header() == name) return true;
    std::string_view ref = name;
    const bool byText = ref.size() >= 2 && ref.front() == '"' && ref.back() == '"';
    if (byText) ref = ref.substr(1, ref.size() - 2);
    const std::string_view digits = !byText && !ref.empty() && ref.front() == '#' ? ref.substr(1) : ref;
    // "#57" and "57" both count as ids here, but a node whose name is 57 matches too, since the
    // name is tried as well.
    const bool byId = !byText && !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    // Unlike ScreenText::Find this accepts lines that cannot be tapped, such as plain texts.
    // Entries lays out and walks the screen anew on each call, so every check sees the current
    // state.
    for (const auto& entry : ScreenText::Entries(world_)) {
        if (entry.hidden || entry.isCanvas || !entry.node) continue;
        if (byText ? entry.line.hasValue && entry.line.value == ref
                   : (byId && std::to_string(entry.node->Id()) == digits) || entry.node->Name() == ref)
            return true;
    }
    return false;
}

ScreenDriver::Result ScreenDriver::WaitFor(std::string_view name, std::string_view secondsWord) {
    if (name.empty()) return Fail("wait-for: what to wait for is missing");
    double seconds = kDefaultWaitForSeconds;
    if (!secondsWord.empty() && (!ParseNumber(secondsWord, seconds) || !std::isfinite(seconds) || seconds < 0 ||
                                 seconds > kMaxWaitSeconds))
        return Fail("wait-for: the seconds are not a number from 0 to " + std::to_string(int(kMaxWaitSeconds)));
    // Checked every tenth of a second; counted in steps, as the game time
    // stands still while the app is paused.
    constexpr double kStep = 0.1;
    // Rounds up to whole steps: 0.25 seconds gives 2.5 and so 3 steps, 30 seconds gives 300. The
    // small subtraction keeps a rounding error in the division from adding a step.
    const auto steps = static_cast<long>(std::ceil(seconds / kStep - 1e-9));
    // The check comes before the limit, so 0 seconds still looks once and something shown after
    // the last step still counts.
    for (long step = 0; !Shown(name); ++step) {
        if (step >= steps || world_.IsQuitting()) {
            std::ostringstream text;
            text << "wait-for: " << name << " was not shown within " << seconds << " seconds (the screen stands at "
                 << (options_.header ? options_.header() : std::string("(no header)")) << ")";
            return Fail(text.str());
        }
        RunFor(kStep);
    }
    Settle();
    return {true, world_.IsQuitting(), {}};
}

void ScreenDriver::PrintScreen() {
    out_ << ScreenText::Render(world_, options_.header ? options_.header() : std::string()) << std::flush;
}

std::string ScreenDriver::Help(const std::vector<std::string>& commandUsages) {
    std::string text =
        "actions, one a line:\n"
        "  tap ID [N] | back | type ID TEXT | focus ID | blur | scroll ID DY | drag ID DX\n"
        "  wait SECONDS | wait-for NAME [SECONDS] | frames N | focus-lost | focus-gained | pause | resume\n"
        "  screen | tree | help | quit\n";
    // A usage may hold several lines; each is cut out and indented by itself, so "a\nb" gives two
    // indented lines.
    for (const auto& usage : commandUsages) {
        for (std::size_t start = 0; start < usage.size();) {
            std::size_t end = usage.find('\n', start);
            if (end == std::string::npos) end = usage.size();
            text += "  " + usage.substr(start, end - start) + "\n";
            start = end + 1;
        }
    }
    return text + "ID: an id of the screen text (#57 or 57), a node name, or a label in double quotes\n"
                  "wait-for: runs until the active state is NAME or an element NAME (an ID, a node name or a\n"
                  "  text in double quotes) is shown, then settles; fails after SECONDS (default 30)\n";
}

ScreenDriver::Result ScreenDriver::Execute(std::string_view line) {
    std::string_view rest = Trim(line);
    // A leading '#' marks a comment, which does not clash with ids because these come after the
    // action's name.
    if (rest.empty() || rest.front() == '#') return {};
    std::string name(NextWord(rest));
    auto needEvents = [&]() -> EventSystem* { return EventSystem::Current(world_); };
    // Sets node and returns an empty string on success, otherwise the error text. Find only
    // returns visible, tappable elements, so a plain text cannot be the target of an action.
    auto element = [&](std::string_view reference, Node*& node) -> std::string {
        if (reference.empty()) return name + ": an element id is missing";
        node = ScreenText::Find(world_, reference);
        if (!node) return name + ": no element " + std::string(reference) + " on the screen";
        return {};
    };

    if (name == "tap" || name == "focus") {
        Node* node = nullptr;
        if (auto error = element(NextWord(rest), node); !error.empty()) return Fail(error);
        // "tap ID N": N presses one frame apart, with one settle after the last.
        int presses = 1;
        if (name == "tap") {
            const std::string_view count = NextWord(rest);
            double value = 1;
            // NaN is caught by the last test, as it is unequal to its own floor; this has to
            // happen before the cast to int.
            if (!count.empty() && (!ParseNumber(count, value) || value < 1 || value > kMaxRepeatedTaps ||
                                   value != std::floor(value)))
                return Fail("tap: the number of taps is not a whole number from 1 to " +
                            std::to_string(kMaxRepeatedTaps));
            presses = static_cast<int>(value);
        }
        EventSystem* events = needEvents();
        if (!events) return Fail(name + ": there is no event system");
        // A tap runs handlers that may destroy the node, so it is held by a reference that is
        // tested before each press.
        auto target = node->SelfRef();
        for (int i = 0; i < presses && target; ++i) {
            // For "tap 57 3" the order is tap, frame, tap, frame, tap, settle. The frame may
            // remove the node too, hence the second test below.
            if (i > 0) world_.RunFrame();
            if (target) events->TapNode(*target.Get());
        }
        Settle();
        return {};
    }
    if (name == "type") {
        Node* node = nullptr;
        if (auto error = element(NextWord(rest), node); !error.empty()) return Fail(error);
        // The text is the whole rest of the line, not one word: type 57 hello world types both
        // words, and one pair of outer quotes is dropped.
        std::string_view text = Trim(rest);
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
        auto* input = node->GetComponent<InputField>();
        if (!input) return Fail("type: element #" + std::to_string(node->Id()) + " is not an input field");
        EventSystem* events = needEvents();
        if (!events) return Fail("type: there is no event system");
        // The tap, the clearing and the typing can each run code that removes the field, so it is
        // reached through a reference and tested again between the steps.
        auto field = RefTo(input);
        events->TapNode(*node);
        // A tap on a covered or disabled field has no effect, so the focus shows whether it
        // arrived.
        if (!field || !field->IsFocused())
            return Fail("type: input #" + std::to_string(node->Id()) + " did not take the focus");
        if (field->readOnly) return Fail("type: input #" + std::to_string(node->Id()) + " is read-only");
        // Empties the field first, so that the typed characters replace the old text rather than
        // extend it.
        field->SetText("");
        if (field) field->Type(text);
        if (field) field->DeactivateInputField();
        Settle();
        return {};
    }
    if (name == "blur") {
        // A world without an event system has no selection to clear, so this is not an error.
        if (EventSystem* events = needEvents()) events->SetSelected(nullptr);
        Settle();
        return {};
    }
    if (name == "scroll") {
        Node* node = nullptr;
        if (auto error = element(NextWord(rest), node); !error.empty()) return Fail(error);
        double dy = 0;
        if (!ParseNumber(NextWord(rest), dy)) return Fail("scroll: the distance is not a number");
        auto* scroll = node->GetComponent<ScrollRect>();
        if (!scroll) return Fail("scroll: element #" + std::to_string(node->Id()) + " is not a scroll view");
        // A view that cannot be reached stays where it is and the action still succeeds, like a
        // finger moving over something else.
        EventSystem* events = needEvents();
        // A drag only moves a view the finger reaches and that listens.
        if (scroll->IsActiveAndEnabled() && events && events->IsReachable(*node)) {
            world_.GetInput().Touch();
            scroll->ScrollBy({0, static_cast<float>(dy)});
        }
        Settle();
        return {};
    }
    if (name == "drag") {
        Node* node = nullptr;
        if (auto error = element(NextWord(rest), node); !error.empty()) return Fail(error);
        double dx = 0;
        // Bounding the distance also keeps the cast to float in range.
        if (!ParseNumber(NextWord(rest), dx) || !std::isfinite(dx) || std::fabs(dx) > 1e6)
            return Fail("drag: the distance is not a number");
        EventSystem* events = needEvents();
        if (!events) return Fail("drag: there is no event system");
        events->DragNode(*node, {static_cast<float>(dx), 0});
        Settle();
        return {};
    }
    if (name == "back") {
        world_.GetInput().PressBack();
        Settle();
        return {};
    }
    if (name == "wait") {
        double seconds = 0;
        if (!ParseNumber(NextWord(rest), seconds) || !std::isfinite(seconds) || seconds < 0 || seconds > kMaxWaitSeconds)
            return Fail("wait: the seconds are not a number from 0 to " + std::to_string(int(kMaxWaitSeconds)));
        // No settle time follows: exactly the time asked for is run.
        RunFor(seconds);
        return {true, world_.IsQuitting(), {}};
    }
    if (name == "wait-for") {
        const std::string_view target = NextWord(rest);
        return WaitFor(target, NextWord(rest));
    }
    if (name == "frames") {
        double count = 0;
        if (!ParseNumber(NextWord(rest), count) || !std::isfinite(count) || count < 0 || count > kMaxFrames ||
            count != std::floor(count))
            return Fail("frames: the count is not a whole number from 0 to " + std::to_string(kMaxFrames));
        // Frames are counted by the world itself; the runFor option plays no part.
        world_.RunFrames(static_cast<int>(count));
        return {true, world_.IsQuitting(), {}};
    }
    if (name == "focus-lost" || name == "focus-gained") {
        world_.SetFocus(name == "focus-gained");
        // One frame lets the world react to the change before the next action; pause and resume
        // below run none.
        world_.RunFrame();
        return {};
    }
    if (name == "pause" || name == "resume") {
        world_.SetPaused(name == "pause");
        return {};
    }
    if (name == "screen") {
        PrintScreen();
        return {};
    }
    if (name == "tree") {
        out_ << ScreenText::RenderTree(world_) << std::flush;
        return {};
    }
    if (name == "help") {
        out_ << HelpWithCommands() << std::flush;
        return {};
    }
    if (name == "quit") {
        world_.Quit();
        return {true, true, {}};
    }
    // Looked up last, so a command named like a built-in action is not reached.
    if (auto it = commands_.find(name); it != commands_.end()) {
        std::vector<std::string> args;
        // Quoted words reach the command with their quotes. Even "" is not an empty word, so only
        // the end of the line stops the loop.
        for (auto word = NextWord(rest); !word.empty(); word = NextWord(rest)) args.emplace_back(word);
        std::string error = it->second(args);
        if (!error.empty()) return Fail(name + ": " + error);
        return {};
    }
    return Fail("unknown action: " + name);
}

ScreenDriver::Result ScreenDriver::RunScript(std::istream& in, bool stopOnError) {
    Result last;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in an error matches the line in the
        // script.
        ++number;
        Result result = Execute(line);
        if (!result.ok) {
            result.error = "line " + std::to_string(number) + ": " + result.error;
            if (stopOnError) return result;
            // When errors do not stop the run, the latest one is kept and makes the final result
            // fail.
            last = result;
        }
        // An action can make the world quit without being quit itself; an earlier error still
        // shows in the result.
        if (result.quit || world_.IsQuitting()) return {result.ok && last.ok, true, last.error};
    }
    return last;
}

ScreenDriver::Result ScreenDriver::RunScriptFile(const std::filesystem::path& path, bool stopOnError) {
    std::string text;
    try {
        // The whole script is read before its first line runs, so an unreadable file leaves the
        // world untouched.
        text = ReadRegularFile(path, kMaxScriptBytes);
    } catch (const FileReadError& e) {
        return Fail(std::string("the script: ") + e.what());
    }
    std::istringstream in(text);
    return RunScript(in, stopOnError);
}

ScreenDriver::Result ScreenDriver::RunInteractive(std::istream& in, std::ostream& err) {
    std::string line;
    out_ << "> " << std::flush;
    while (std::getline(in, line)) {
        Result result = Execute(line);
        // Errors go to the error stream and are not kept, so the result is ok however the session
        // ends.
        if (!result.ok) err << result.error << std::endl;
        if (result.quit || world_.IsQuitting()) return {true, true, {}};
        out_ << "> " << std::flush;
    }
    return {};
}

}  // namespace engine
