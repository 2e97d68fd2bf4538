#pragma once

#include <chrono>
#include <memory>

namespace engine {

// Where a world's frames take their time from. The virtual clock advances
// exactly by each frame's delta, so tests and the fast-forwarding runner cost
// no wall time; the real clock follows the wall and paces frames to the
// target frame rate.
class Clock {
public:
    virtual ~Clock() = default;

    virtual bool IsVirtual() const = 0;

    // Begins a frame that should last targetDelta seconds; returns the delta
    // that actually elapsed since the previous frame.
    virtual double BeginFrame(double targetDelta) = 0;

    // Seconds since the clock was made, on its own time base.
    virtual double RealTimeSinceStart() const = 0;

    // The device's UTC time.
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
    double BeginFrame(double targetDelta) override;
    double RealTimeSinceStart() const override { return elapsed_; }
    std::chrono::system_clock::time_point UtcNow() const override;
    void SetUtcNow(std::chrono::system_clock::time_point now) override;

    // Moves time on without a frame (a phone that slept, for example).
    void Advance(double seconds) { elapsed_ += seconds; }

private:
    std::chrono::system_clock::time_point utcBase_;
    double elapsed_ = 0;
};

class RealClock final : public Clock {
public:
    RealClock();

    bool IsVirtual() const override { return false; }
    double BeginFrame(double targetDelta) override;
    double RealTimeSinceStart() const override;
    std::chrono::system_clock::time_point UtcNow() const override;
    void SetUtcNow(std::chrono::system_clock::time_point now) override;

private:
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastFrame_;
    std::chrono::system_clock::duration utcOffset_{};
    bool first_ = true;
};

}  // namespace engine
