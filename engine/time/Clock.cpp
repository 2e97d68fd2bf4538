#include "engine/time/Clock.h"

#include <thread>

namespace engine {

using std::chrono::duration;
using std::chrono::duration_cast;

VirtualClock::VirtualClock(std::chrono::system_clock::time_point start) : utcBase_(start) {}

double VirtualClock::BeginFrame(double targetDelta) {
    elapsed_ += targetDelta;
    return targetDelta;
}

std::chrono::system_clock::time_point VirtualClock::UtcNow() const {
    return utcBase_ + duration_cast<std::chrono::system_clock::duration>(duration<double>(elapsed_));
}

void VirtualClock::SetUtcNow(std::chrono::system_clock::time_point now) {
    utcBase_ = now - duration_cast<std::chrono::system_clock::duration>(duration<double>(elapsed_));
}

RealClock::RealClock() : start_(std::chrono::steady_clock::now()), lastFrame_(start_) {}

double RealClock::BeginFrame(double targetDelta) {
    auto now = std::chrono::steady_clock::now();
    if (!first_) {
        auto due = lastFrame_ + duration_cast<std::chrono::steady_clock::duration>(duration<double>(targetDelta));
        if (now < due) {
            std::this_thread::sleep_until(due);
            now = std::chrono::steady_clock::now();
        }
    }
    double delta = first_ ? targetDelta : duration<double>(now - lastFrame_).count();
    first_ = false;
    lastFrame_ = now;
    return delta;
}

double RealClock::RealTimeSinceStart() const {
    return duration<double>(std::chrono::steady_clock::now() - start_).count();
}

std::chrono::system_clock::time_point RealClock::UtcNow() const {
    return std::chrono::system_clock::now() + utcOffset_;
}

void RealClock::SetUtcNow(std::chrono::system_clock::time_point now) {
    utcOffset_ = now - std::chrono::system_clock::now();
}

}  // namespace engine
