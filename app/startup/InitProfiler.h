#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// Measures the start-up step by step on the real-time clock, without the
// time spent paused (consent dialogs, the app in the background), and reports
// it once as the analytics event "startup_time".
class InitProfiler : public Singleton<InitProfiler> {
public:
    // Checkpoint name to seconds with two decimals, in the order recorded.
    using Checkpoints = std::vector<std::pair<std::string, std::string>>;

    // Each call goes to the live profiler and does nothing without one.
    // A checkpoint is recorded only while the profiler is fresh; a name that
    // was recorded before stops the recording instead.
    static void AddCheckpoint(const std::string& name);
    // Pauses nest: the time from the first pause to the last resume is left out.
    static void PauseMeasurement();
    static void ResumeMeasurement();
    // Records "seconds", stops recording and logs "startup_time" with every
    // checkpoint; only while fresh, so at most once.
    static void Finish();

    // Real time since start, less the time paused.
    double CurrentRealTime() const;
    const Checkpoints& GetCheckpoints() const { return _checkpoints; }
    bool IsFreshStart() const { return _freshStart; }
    int PauseRequesters() const { return _pauseRequesters; }

    // Seconds with two decimals and a decimal point, whatever the locale.
    static std::string FormatSeconds(double seconds);

private:
    void Add(const std::string& name);
    void Pause();
    void Resume();
    void Complete();
    double RealTimeSinceStartup() const;

    Checkpoints _checkpoints;
    double _totalPauseDuration = 0;
    double _pauseStartTime = 0;
    int _pauseRequesters = 0;
    bool _freshStart = true;
};

}  // namespace trelvik
