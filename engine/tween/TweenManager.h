#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class World;

// Plays the tweens of one world on its clock: once a frame (a frame pump,
// after the routines of the frame) every playing top-level tween advances by
// the frame's delta. A tween plays from its creation; its delay counts from
// there. Tweens are found and killed by id or by target (the node or
// component a shortcut animates). A tween linked to an object dies with it,
// without any callback.
class TweenManager {
public:
    explicit TweenManager(World& world);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Of(World& world);

    // Animates from the getter's value when the tween starts (after its delay)
    // to the end value.
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, double duration);
    Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, double duration);
    Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, double duration);
    Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, double duration);
    // A double value (a count that must stay exact above 2^24); a name of its
    // own, since a lambda would convert to either getter type.
    Tween ToDouble(std::function<double()> getter, std::function<void(double)> setter, double end, double duration);
    // Shakes a 2-D value around its value at the start: vibrato moves a second
    // in directions up to randomness degrees off the opposite of the last one,
    // fading out when asked, and back to the start at the end. Directions come
    // from the manager's seeded generator, so a run is repeatable.
    Tween Shake(std::function<Vector2()> getter, std::function<void(Vector2)> setter, double duration,
                Vector2 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);
    Sequence NewSequence();

    // Kills the top-level tweens with this id or target; returns how many.
    int Kill(const void* idOrTarget, bool complete = false);
    int Kill(std::string_view id, bool complete = false);
    int Kill(const char* id, bool complete = false) { return Kill(std::string_view(id), complete); }
    int KillAll(bool complete = false);
    // Completes them (and so kills the ones that kill themselves on completion).
    int Complete(const void* idOrTarget);
    bool IsTweening(const void* idOrTarget) const;
    bool IsTweening(std::string_view id) const;
    bool IsTweening(const char* id) const { return IsTweening(std::string_view(id)); }
    std::size_t ActiveCount() const;

    void Update(double deltaTime);

    Ease DefaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    void SetRandomSeed(std::uint32_t seed) { random_ = seed ? seed : 1; }
    // The next number of the seeded generator, 0..1.
    float NextRandom();

    // Internal: a sequence takes the tween over from the manager.
    void Adopt(detail::TweenCore* tween);

private:
    template <typename T>
    Tween Make(std::function<T()> getter, std::function<void(T)> setter, T end, double duration);
    Tween Add(std::shared_ptr<detail::TweenCore> core);
    void Sweep();

    World& world_;
    int pump_ = 0;
    int updating_ = 0;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    Ease defaultEase_ = Ease::OutQuad;
    std::uint32_t random_ = 0x2545F491u;
};

}  // namespace engine
