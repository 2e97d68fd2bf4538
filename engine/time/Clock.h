#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

namespace engine {

// Where a world's frames take their time from.
//
// The clock rule: virtual time jumps ahead only while no real input or output
// is outstanding. A virtual clock's frame lasts exactly its target delta and
// costs no wall time, so tests and the fast-forwarding runner run a minute of
// timers in a blink. While real work is outstanding (a request on its way to
// a server, any other transfer the world pumps), the same clock follows the
// wall one to one: frames come about a millisecond of wall time apart (so an
// answer is taken up as soon as it arrives), and each frame's delta is the
// wall time that really passed. So a 10-second time-out means ten seconds for a server that is
// merely slow, and nothing on the other side of a socket sees the app's time
// race past it. The real clock always follows the wall and paces frames to
// the target frame rate.
class Clock {
public:
    virtual ~Clock() = default;

    virtual bool IsVirtual() const = 0;

    // Begins a frame that should last targetDelta seconds; returns the delta
    // that actually elapsed since the previous frame. realWorkOutstanding
    // says whether real input or output is on its way (see the rule above).
    virtual double BeginFrame(double targetDelta, bool realWorkOutstanding) = 0;

    // Seconds since the clock was made, on its own time base.
    virtual double RealTimeSinceStart() const = 0;

    // The device's UTC time. Safe to read from any thread (a peer in the same
    // process, such as a development backend, may run on this clock).
    virtual std::chrono::system_clock::time_point UtcNow() const = 0;

    // Moves the device's UTC time (tests, or a device whose clock is off).
    virtual void SetUtcNow(std::chrono::system_clock::time_point now) = 0;
};

class VirtualClock final : public Clock {
public:
    // The device's UTC time starts at the given moment (by default the wall
    // clock's now) and advances with the virtual time.
    explicit VirtualClock(std::chrono::system_clock::time_point start = std::chrono::system_clock::now());

    bool IsVirtual() const override { return true; }
    double BeginFrame(double targetDelta, bool realWorkOutstanding) override;
    double RealTimeSinceStart() const override { return elapsed_.load(); }
    std::chrono::system_clock::time_point UtcNow() const override;
    void SetUtcNow(std::chrono::system_clock::time_point now) override;

    // Moves time on without a frame (a phone that slept, for example).
    void Advance(double seconds);

private:
    // The UTC time at elapsed 0, in system clock ticks since the epoch.
    std::atomic<std::int64_t> utcBaseTicks_;
    std::atomic<double> elapsed_{0};
    // The wall time of the previous frame, for the frames that follow the wall.
    std::chrono::steady_clock::time_point lastFrameWall_;
};

class RealClock final : public Clock {
public:
    RealClock();

    bool IsVirtual() const override { return false; }
    double BeginFrame(double targetDelta, bool realWorkOutstanding) override;
    double RealTimeSinceStart() const override;
    std::chrono::system_clock::time_point UtcNow() const override;
    void SetUtcNow(std::chrono::system_clock::time_point now) override;

private:
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastFrame_;
    std::atomic<std::int64_t> utcOffsetTicks_{0};
    bool first_ = true;
};

}  // namespace engine
