#pragma once

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Color.h"
#include "engine/ui/Geometry.h"

namespace engine {

class Component;
class SceneObject;
class TweenManager;
class Tween;

enum class LoopType {
    Restart,  // each loop starts again from the start
    Yoyo,     // every second loop plays backwards
};

namespace detail {

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline double Lerp(double a, double b, float t) { return a + (b - a) * static_cast<double>(t); }
using engine::Lerp;

// The state of one tween or sequence. The manager owns the top-level ones, a
// sequence owns its children; handles refer to them weakly.
class TweenCore {
public:
    explicit TweenCore(TweenManager& manager);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    TweenManager& manager;

    // ---- configuration
    const void* id = nullptr;
    std::string stringId;
    // What a shortcut animates (a node or a component): killing by it kills the tween.
    const void* target = nullptr;
    // The tween dies, without callbacks, when this object is destroyed.
    std::shared_ptr<LifeToken> link;
    double delay = 0;
    double duration = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease;
    float overshoot = Easing::kDefaultOvershoot;
    std::shared_ptr<AnimationCurve> curve;
    bool autoKill = true;
    bool paused = false;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // ---- state
    double position = 0;  // time played, delay included
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool inSequence = false;
    int completedLoops = 0;

    bool LinkAlive() const { return !link || link->target != nullptr; }
    bool IsActive() const { return !killed && LinkAlive(); }
    double LoopedDuration() const {
        return loops < 0 ? std::numeric_limits<double>::infinity() : duration * std::max(loops, 1);
    }
    double FullDuration() const { return delay + LoopedDuration(); }
    float Eased(float progress) const;

    // Moves the tween to the position: applies its value and raises its
    // callbacks on the way forward; going back (a yo-yo or a restart of the
    // sequence it is in) only applies values.
    void Goto(double newPosition);
    void Complete();
    void Kill(bool withCompletion);

protected:
    virtual void Startup() {}
    // Shows the tween at the time within the loop (mirrored already for a
    // backward yo-yo loop); forward tells the direction of play.
    virtual void ApplyAt(int loop, double loopTime, bool forward) = 0;
    virtual void OnKilled() {}
    void Fire(const std::function<void()>& callback);
};

template <typename T>
class TweenerCore final : public TweenCore {
public:
    TweenerCore(TweenManager& manager, std::function<T()> get, std::function<void(T)> set, T endValue)
        : TweenCore(manager), getter(std::move(get)), setter(std::move(set)), end(endValue) {}
    std::function<T()> getter;
    std::function<void(T)> setter;
    T start{};
    T end{};

protected:
    void Startup() override {
        if (getter) start = getter();
    }
    void ApplyAt(int, double loopTime, bool) override {
        float progress = duration > 0 ? static_cast<float>(loopTime / duration) : 1.f;
        if (setter) setter(Lerp(start, end, Eased(progress)));
    }
};

class SequenceCore final : public TweenCore {
public:
    explicit SequenceCore(TweenManager& manager);
    struct Item {
        double at = 0;
        std::shared_ptr<TweenCore> tween;   // or
        std::function<void()> callback;
    };
    std::vector<Item> items;
    double lastAppendedAt = 0;

    void Add(double at, std::shared_ptr<TweenCore> tween);

protected:
    void ApplyAt(int loop, double loopTime, bool forward) override;
    void OnKilled() override;

private:
    void Play(double from, double to);
    void Rewind();
    int lastLoop_ = -1;
    double lastTime_ = -1;  // -1: before the start of the loop
};

}  // namespace detail

// The operations every tween handle offers. A handle refers to its tween
// weakly: once the tween is killed (by code, on completion, or because its
// node died) the handle reports it inactive and ignores calls.
template <typename Self>
class TweenHandle {
public:
    bool IsActive() const {
        auto core = core_.lock();
        return core && core->IsActive();
    }
    bool IsPlaying() const {
        auto core = core_.lock();
        return core && core->IsActive() && !core->paused && !core->complete;
    }
    bool IsComplete() const {
        auto core = core_.lock();
        return core && core->complete;
    }
    double Elapsed() const {
        auto core = core_.lock();
        return core ? core->position : 0;
    }
    // Delay and every loop (infinite for endless loops).
    double FullDuration() const {
        auto core = core_.lock();
        return core ? core->FullDuration() : 0;
    }

    Self& SetId(const void* id) { return With([&](auto& c) { c.id = id; }); }
    Self& SetId(std::string id) { return With([&](auto& c) { c.stringId = std::move(id); }); }
    Self& SetId(const char* id) { return SetId(std::string(id ? id : "")); }
    Self& SetDelay(double seconds) { return With([&](auto& c) { c.delay = seconds > 0 ? seconds : 0; }); }
    // -1 loops forever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return With([&](auto& c) {
            c.loops = loops < 0 ? -1 : std::max(loops, 1);
            c.loopType = type;
        });
    }
    Self& SetEase(Ease ease) { return With([&](auto& c) { c.ease = ease;
            c.curve.reset(); }); }
    Self& SetEase(Ease ease, float overshoot) {
        return With([&](auto& c) { c.ease = ease;
            c.overshoot = overshoot;
            c.curve.reset(); });
    }
    // A designer's curve as the ease: its keys' time range maps onto the tween.
    Self& SetEase(AnimationCurve curve) {
        return With([&](auto& c) { c.curve = std::make_shared<AnimationCurve>(std::move(curve)); });
    }
    Self& SetAutoKill(bool autoKill) { return With([&](auto& c) { c.autoKill = autoKill; }); }
    // The tween dies with the object or component (no callbacks run then).
    Self& SetLink(SceneObject& object) { return With([&](auto& c) { c.link = object.SelfRef().Token(); }); }
    Self& SetLink(const Component& component) { return With([&](auto& c) { c.link = component.Life(); }); }
    Self& OnStart(std::function<void()> f) { return With([&](auto& c) { c.onStart = std::move(f); }); }
    Self& OnUpdate(std::function<void()> f) { return With([&](auto& c) { c.onUpdate = std::move(f); }); }
    Self& OnStepComplete(std::function<void()> f) { return With([&](auto& c) { c.onStepComplete = std::move(f); }); }
    Self& OnComplete(std::function<void()> f) { return With([&](auto& c) { c.onComplete = std::move(f); }); }
    Self& OnKill(std::function<void()> f) { return With([&](auto& c) { c.onKill = std::move(f); }); }
    Self& Pause() { return With([](auto& c) { c.paused = true; }); }
    Self& Play() { return With([](auto& c) { c.paused = false; }); }

    // Ends the tween; with completion it first jumps to its end (end values,
    // completion callbacks). The kill callback runs in both cases.
    void Kill(bool complete = false) {
        if (auto core = core_.lock()) core->Kill(complete);
    }
    // Jumps to the end (an endless loop ends with its current loop).
    void Complete() {
        if (auto core = core_.lock()) core->Complete();
    }

    explicit operator bool() const { return IsActive(); }
    std::shared_ptr<detail::TweenCore> Core() const { return core_.lock(); }

protected:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    template <typename F>
    Self& With(F f) {
        if (auto core = core_.lock()) f(*core);
        return static_cast<Self&>(*this);
    }

    std::weak_ptr<detail::TweenCore> core_;
};

// A value animation (or a sequence seen as one). Default-constructed it
// refers to nothing.
class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : TweenHandle(std::move(core)) {}
};

// Tweens and callbacks on one timeline. Appended tweens play one after the
// other; a joined tween starts with the one appended before it; an inserted
// tween starts at its time. A tween given to a sequence belongs to it from
// then on (it is no longer played on its own).
class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<detail::TweenCore> core) : TweenHandle(std::move(core)) {}

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(double at, const Tween& tween);
    Sequence& AppendInterval(double seconds);
    Sequence& PrependInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(double at, std::function<void()> callback);

    operator Tween() const { return Tween(core_); }
};

}  // namespace engine
