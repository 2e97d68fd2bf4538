#include "engine/time/Clock.h"

#include <algorithm>
#include <thread>

namespace engine {

using std::chrono::duration;
using std::chrono::duration_cast;
using SystemDuration = std::chrono::system_clock::duration;

// How long a virtual frame lasts on the wall while real work is outstanding.
constexpr double kOutstandingFrameSeconds = 0.001;

namespace {

SystemDuration SecondsToSystem(double seconds) { return duration_cast<SystemDuration>(duration<double>(seconds)); }

// Waits until the frame's target delta has passed since the previous frame on
// the wall clock; returns the wall time that passed, in seconds.
double PaceToWall(std::chrono::steady_clock::time_point& last, double targetDelta) {
    auto due = last + duration_cast<std::chrono::steady_clock::duration>(duration<double>(targetDelta));
    auto now = std::chrono::steady_clock::now();
    if (now < due) {
        std::this_thread::sleep_until(due);
        now = std::chrono::steady_clock::now();
    }
    double passed = duration<double>(now - last).count();
    last = now;
    return passed;
}

}  // namespace

VirtualClock::VirtualClock(std::chrono::system_clock::time_point start)
    : utcBaseTicks_(start.time_since_epoch().count()), lastFrameWall_(std::chrono::steady_clock::now()) {}

double VirtualClock::BeginFrame(double targetDelta, bool realWorkOutstanding) {
    double delta = targetDelta;
    if (realWorkOutstanding) {
        // Short frames that follow the wall: an answer is taken up within a
        // millisecond of its arrival, and the time-outs still run on the wall.
        delta = PaceToWall(lastFrameWall_, std::min(targetDelta, kOutstandingFrameSeconds));
    } else {
        lastFrameWall_ = std::chrono::steady_clock::now();
    }
    Advance(delta);
    return delta;
}

void VirtualClock::Advance(double seconds) {
    // Only the thread that runs the frames moves the clock; others only read it.
    elapsed_.store(elapsed_.load() + seconds);
}

std::chrono::system_clock::time_point VirtualClock::UtcNow() const {
    return std::chrono::system_clock::time_point(SystemDuration(utcBaseTicks_.load())) + SecondsToSystem(elapsed_.load());
}

void VirtualClock::SetUtcNow(std::chrono::system_clock::time_point now) {
    utcBaseTicks_.store((now - SecondsToSystem(elapsed_.load())).time_since_epoch().count());
}

RealClock::RealClock() : start_(std::chrono::steady_clock::now()), lastFrame_(start_) {}

double RealClock::BeginFrame(double targetDelta, bool /*realWorkOutstanding*/) {
    if (first_) {
        first_ = false;
        lastFrame_ = std::chrono::steady_clock::now();
        return targetDelta;
    }
    return PaceToWall(lastFrame_, targetDelta);
}

double RealClock::RealTimeSinceStart() const {
    return duration<double>(std::chrono::steady_clock::now() - start_).count();
}

std::chrono::system_clock::time_point RealClock::UtcNow() const {
    return std::chrono::system_clock::now() + SystemDuration(utcOffsetTicks_.load());
}

void RealClock::SetUtcNow(std::chrono::system_clock::time_point now) {
    utcOffsetTicks_.store((now - std::chrono::system_clock::now()).count());
}

}  // namespace engine
