#pragma once

// The app's whole start-up in this process, as the runner does it without
// --backend: a development backend on a loopback port with its key pair and
// state in DATA-DIR/devbackend, the app's scenes in a World on the virtual
// clock, run until the home screen (or an app-wide screen) shows, then the
// store saved as at the end of a run.

#include <cstdint>
#include <filesystem>
#include <string>

namespace benchsupport {

struct BootOptions {
    std::filesystem::path dataDir;
    // The backend keeps its users in DATA-DIR/devbackend/state.json, so a
    // relaunch meets the same user.
    bool keepState = true;
};

struct BootOutcome {
    bool reachedHome = false;
    std::uint64_t frames = 0;
};

// One launch; throws std::runtime_error when the start-up cannot begin.
BootOutcome BootToHome(const BootOptions& options);

// Gives the backend's only user `count` settled payouts in its state file
// (the folder must have seen one launch with keepState).
void SeedPayouts(const std::filesystem::path& dataDir, int count);

// Runs the program of that name next to this one (build/.../bin) and waits
// for it; throws std::runtime_error when it cannot run or fails.
void RunProgramBeside(const std::string& name);

// The bytes of DATA-DIR's crash-report files (the log and its older file).
std::uintmax_t CrashLogBytes(const std::filesystem::path& dataDir);

// A fresh folder under the system's temporary folder; removed with the object.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace benchsupport
