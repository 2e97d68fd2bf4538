/*
 * Runs the tweens of one world from a frame pump, with tweens_ as the shared list of top-level
 * tweens. The factory calls build a core, push it there and hand back a handle; Update then moves
 * the cores on by the frame's delta and the layout pass follows. Calls that kill, complete or
 * update walk a copy of the list, since callbacks may change it meanwhile. Entries leave through
 * Sweep, which the other calls put off while updating_ is above zero, so a running Update does the
 * clearing at its end.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/World.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

namespace {

// A shake: a path of offsets from the start value, walked at even speed.
class ShakeCore final : public detail::TweenCore {
public:
    // offsets must hold at least two points, because ApplyAt takes size() - 1 as its segment
    // count; Shake passes three or more.
    ShakeCore(TweenManager& manager, std::function<Vector2()> get, std::function<void(Vector2)> set,
              std::vector<Vector2> offsets)
        : TweenCore(manager), getter(std::move(get)), setter(std::move(set)), offsets_(std::move(offsets)) {}
    std::function<Vector2()> getter;
    std::function<void(Vector2)> setter;

protected:
    // The start value is read here, not in the constructor, so the shake is centred on the value
    // found at startup.
    void Startup() override {
        if (getter) start_ = getter();
    }
    void ApplyAt(int, double time, bool) override {
        // A zero duration counts as finished, which lands on the last offset and avoids dividing
        // by zero.
        float progress = duration > 0 ? Eased(static_cast<float>(time / duration)) : 1.f;
        std::size_t segments = offsets_.size() - 1;
        // With 5 offsets there are 4 segments: progress 0.6 gives 2.4, so the result lies 0.4 of
        // the way from offset 2 to offset 3.
        float at = std::clamp(progress, 0.f, 1.f) * static_cast<float>(segments);
        // At progress 1 the position equals the segment count; holding the index at the last
        // segment keeps index + 1 inside the vector.
        std::size_t index = std::min(static_cast<std::size_t>(at), segments - 1);
        Vector2 offset = Lerp(offsets_[index], offsets_[index + 1], at - static_cast<float>(index));
        if (setter) setter(start_ + offset);
    }

private:
    Vector2 start_;
    std::vector<Vector2> offsets_;
};

}  // namespace

TweenManager::TweenManager(World& world) : world_(world) {
    pump_ = world_.AddFramePump([this] { Update(world_.DeltaTime()); });
}

// The pump's lambda holds this, so it must be removed before the manager goes away.
TweenManager::~TweenManager() { world_.RemoveFramePump(pump_); }

TweenManager& TweenManager::Of(World& world) { return world.GetService<TweenManager>(); }

Tween TweenManager::Add(std::shared_ptr<detail::TweenCore> core) {
    tweens_.push_back(core);
    return Tween(core);
}

template <typename T>
Tween TweenManager::Make(std::function<T()> getter, std::function<void(T)> setter, T end, double duration) {
    auto core = std::make_shared<detail::TweenerCore<T>>(*this, std::move(getter), std::move(setter), end);
    // A negative duration becomes 0.
    core->duration = std::max(0.0, duration);
    return Add(core);
}

Tween TweenManager::To(std::function<float()> g, std::function<void(float)> s, float end, double d) {
    return Make<float>(std::move(g), std::move(s), end, d);
}
Tween TweenManager::To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, double d) {
    return Make<Vector2>(std::move(g), std::move(s), end, d);
}
Tween TweenManager::To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, double d) {
    return Make<Vector3>(std::move(g), std::move(s), end, d);
}
Tween TweenManager::To(std::function<Color()> g, std::function<void(Color)> s, Color end, double d) {
    return Make<Color>(std::move(g), std::move(s), end, d);
}
Tween TweenManager::ToDouble(std::function<double()> g, std::function<void(double)> s, double end, double d) {
    return Make<double>(std::move(g), std::move(s), end, d);
}

float TweenManager::NextRandom() {
    // xorshift32: small, and the same on every platform.
    random_ ^= random_ << 13;
    // The state must stay nonzero, as xorshift turns 0 into 0 for ever; SetRandomSeed swaps a zero
    // seed for 1.
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The top 24 bits fit a float exactly, so the result can reach 0 but stays below 1.
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

Tween TweenManager::Shake(std::function<Vector2()> getter, std::function<void(Vector2)> setter, double duration,
                          Vector2 strength, int vibrato, float randomness, bool fadeOut) {
    constexpr float pi = std::numbers::pi_v<float>;
    duration = std::max(0.0, duration);
    // Counts segments: vibrato 10 over 0.5 seconds gives 5, which is 4 moves between the two zero
    // offsets. The minimum of 2 leaves at least one move and keeps the divisor shakes - 1 above
    // zero.
    int shakes = std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * duration)));
    randomness = std::clamp(randomness, 0.f, 180.f);
    std::vector<Vector2> offsets;
    offsets.push_back({0, 0});
    float angle = NextRandom() * 360.f;
    for (int i = 0; i < shakes - 1; ++i) {
        // Turns back, give or take randomness: after 30 degrees with randomness 90, the next angle
        // lies between 120 and 300.
        if (i > 0) angle = angle + 180.f + (NextRandom() * 2 - 1) * randomness;
        // With 5 shakes the fading powers are 1, 0.75, 0.5 and 0.25.
        float power = fadeOut ? static_cast<float>(shakes - 1 - i) / static_cast<float>(shakes - 1) : 1.f;
        float radians = angle * pi / 180.f;
        offsets.push_back({std::cos(radians) * strength.x * power, std::sin(radians) * strength.y * power});
    }
    offsets.push_back({0, 0});
    auto core = std::make_shared<ShakeCore>(*this, std::move(getter), std::move(setter), std::move(offsets));
    core->duration = duration;
    // Even speed along the path; any fading is already in the offsets.
    core->ease = Ease::Linear;
    return Add(core);
}

Sequence TweenManager::NewSequence() {
    auto core = std::make_shared<detail::SequenceCore>(*this);
    tweens_.push_back(core);
    return Sequence(core);
}

// Once marked, the tween loses the manager's shared_ptr in the next Sweep, so the sequence must
// hold its own to keep it alive.
void TweenManager::Adopt(detail::TweenCore* tween) {
    for (auto& owned : tweens_)
        if (owned.get() == tween) owned->inSequence = true;
    if (updating_ == 0) Sweep();
}

namespace {
// A null key matches nothing, so it can't pick up tweens whose id or target is null.
bool Matches(const detail::TweenCore& t, const void* key) { return key && (t.id == key || t.target == key); }
}  // namespace

int TweenManager::Kill(const void* key, bool complete) {
    int count = 0;
    // The copy keeps the iterators valid and the tweens alive if Kill changes the list. IsActive
    // is tested as the loop reaches a tween, so one killed earlier in the loop isn't counted.
    auto snapshot = tweens_;
    for (auto& t : snapshot)
        if (!t->inSequence && t->IsActive() && Matches(*t, key)) {
            t->Kill(complete);
            ++count;
        }
    if (updating_ == 0) Sweep();
    return count;
}

// Tweens without a string id are passed over, so an empty id kills nothing.
int TweenManager::Kill(std::string_view id, bool complete) {
    int count = 0;
    auto snapshot = tweens_;
    for (auto& t : snapshot)
        if (!t->inSequence && t->IsActive() && !t->stringId.empty() && t->stringId == id) {
            t->Kill(complete);
            ++count;
        }
    if (updating_ == 0) Sweep();
    return count;
}

int TweenManager::KillAll(bool complete) {
    int count = 0;
    auto snapshot = tweens_;
    for (auto& t : snapshot)
        if (!t->inSequence && t->IsActive()) {
            t->Kill(complete);
            ++count;
        }
    if (updating_ == 0) Sweep();
    return count;
}

// Tweens already complete but still held are skipped and not counted.
int TweenManager::Complete(const void* key) {
    int count = 0;
    auto snapshot = tweens_;
    for (auto& t : snapshot)
        if (!t->inSequence && t->IsActive() && !t->complete && Matches(*t, key)) {
            t->Complete();
            ++count;
        }
    if (updating_ == 0) Sweep();
    return count;
}

bool TweenManager::IsTweening(const void* key) const {
    for (auto& t : tweens_)
        if (!t->inSequence && t->IsActive() && !t->complete && Matches(*t, key)) return true;
    return false;
}

bool TweenManager::IsTweening(std::string_view id) const {
    for (auto& t : tweens_)
        if (!t->inSequence && t->IsActive() && !t->complete && !t->stringId.empty() && t->stringId == id) return true;
    return false;
}

// Applies no test for completion, unlike IsTweening.
std::size_t TweenManager::ActiveCount() const {
    std::size_t count = 0;
    for (auto& t : tweens_)
        if (!t->inSequence && t->IsActive()) ++count;
    return count;
}

void TweenManager::Update(double deltaTime) {
    ++updating_;
    // Tweens made by callbacks during this update start with the next one.
    auto snapshot = tweens_;
    for (auto& t : snapshot) {
        // Tested again here because an earlier tween's callback in this same frame may have killed
        // this one or put it into a sequence.
        if (t->inSequence || t->killed) continue;
        // Must come before Goto, whose setter may write through a pointer to the linked object.
        // Setting the flag directly, not through Kill, runs no callback.
        if (!t->LinkAlive()) {
            t->killed = true;
            continue;
        }
        if (t->paused || t->complete) continue;
        // A tween that throws is reported and dropped, and the rest of the frame's tweens still
        // advance.
        try {
            t->Goto(t->position + deltaTime);
        } catch (...) {
            world_.ReportError("tween", std::current_exception());
            t->killed = true;
        }
    }
    --updating_;
    Sweep();
    // The frame's layout pass follows the frame's tweens.
    if (auto* layout = world_.FindService<LayoutRebuilder>()) {
        layout->RunFromTweens();
        layout->RebuildAll();
    }
}

void TweenManager::Sweep() {
    std::erase_if(tweens_, [](const std::shared_ptr<detail::TweenCore>& t) {
        return t->inSequence || t->killed || !t->LinkAlive();
    });
}

}  // namespace engine
