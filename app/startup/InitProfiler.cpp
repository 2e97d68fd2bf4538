/*
 * Keeps one list of named times for the start-up; the static calls forward to the live instance.
 * Add and Complete depend on _freshStart, which is cleared once and not set again, while the pause
 * count works on regardless of it.
 */
#include "app/startup/InitProfiler.h"

#include <algorithm>
#include <charconv>

#include "app/core/analytics/TR_AnalyticsSystem.h"

namespace trelvik {

void InitProfiler::AddCheckpoint(const std::string& name) {
    if (auto* profiler = Instance()) profiler->Add(name);
}

void InitProfiler::PauseMeasurement() {
    if (auto* profiler = Instance()) profiler->Pause();
}

void InitProfiler::ResumeMeasurement() {
    if (auto* profiler = Instance()) profiler->Resume();
}

void InitProfiler::Finish() {
    if (auto* profiler = Instance()) profiler->Complete();
}

double InitProfiler::RealTimeSinceStartup() const {
    return GetWorld().RealtimeSinceStartup();
}

double InitProfiler::CurrentRealTime() const {
    // A pause still open is not subtracted yet; Resume adds it when the count returns to zero.
    return RealTimeSinceStartup() - _totalPauseDuration;
}

std::string InitProfiler::FormatSeconds(double seconds) {
    char buffer[64];
    // to_chars writes no terminating zero, so result.ptr marks the end: 3.14159 gives "3.14".
    auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed, 2);
    return std::string(buffer, result.ptr);
}

void InitProfiler::Add(const std::string& name) {
    if (!_freshStart) return;
    bool known = std::any_of(_checkpoints.begin(), _checkpoints.end(),
                             [&](const auto& checkpoint) { return checkpoint.first == name; });
    if (known) {
        _freshStart = false;
        return;
    }
    _checkpoints.emplace_back(name, FormatSeconds(CurrentRealTime()));
}

void InitProfiler::Pause() {
    // Pauses at 5 s and 6 s with resumes at 9 s and 12 s leave out 7 s, so the clock then reads 5.
    if (_pauseRequesters == 0) _pauseStartTime = RealTimeSinceStartup();
    ++_pauseRequesters;
}

void InitProfiler::Resume() {
    if (_pauseRequesters <= 0) return;
    if (--_pauseRequesters == 0) _totalPauseDuration += RealTimeSinceStartup() - _pauseStartTime;
}

void InitProfiler::Complete() {
    if (!_freshStart) return;
    // Has to come before _freshStart is cleared, or Add would ignore it.
    Add("seconds");
    _freshStart = false;
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogStartupTimeEvent(_checkpoints);
}

}  // namespace trelvik
