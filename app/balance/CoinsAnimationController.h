#pragma once

#include <cstdint>
#include <cstddef>
#include <vector>

#include "app/core/lifecycle/Singleton.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Node.h"
#include "engine/ui/ParticleEffect.h"

namespace trelvik {

// Plays the coins that fly from a reward's source to the balance counter:
// one burst per reward, a particle effect at the source and an attractor at
// the counter. It keeps a small pool of burst objects, tells the reward queue
// when the first coin of a series lands (the count-up starts then) and when
// each burst is over, and turns coins in the air towards a counter that moved.
//
// Every burst that PlayCoinsAnimation reports as played is followed by
// exactly one OnSingleParticleCompleted; a burst it reports as not played
// (the pool is full) has none.
class CoinsAnimationController : public Singleton<CoinsAnimationController> {
public:
    // ---- designer data
    // Build one burst's effect (a node with a ParticleEffect) and its
    // attractor (a node with a ParticleAttractor); without them a plain coin
    // effect and attractor are made.
    engine::Template _coinsParticlesReference;
    engine::Template _coinsForceFieldReference;
    // The layer the coins are drawn on, switched on while coins fly.
    engine::Ref<engine::Canvas> _particlesCamera;
    int _priority = 100;
    int _maxPoolSize = 5;
    float _firstParticleLandDelayFactor = 0.0008f;  // seconds per unit of distance
    float _minFirstParticleLandDelay = 0.3f;
    float _maxFirstParticleLandDelay = 1.5f;

    struct ParticleInstance {
        engine::Ref<engine::Node> ParticleObject;
        engine::Ref<engine::Node> ForceFieldObject;
        engine::Ref<engine::ParticleEffect> ParticleSystem;
        bool IsActive = false;
        // Counts the bursts played on this object, so the routine of a burst
        // that ended early never touches the next one.
        std::uint64_t Burst = 0;
    };

    // Starts one burst; false when the pool has no free object (the burst is
    // not played and no completion follows).
    bool PlayCoinsAnimation(engine::Vector3 sourcePosition, engine::Vector3 targetPosition);

    bool IsAnimating() const { return _activeCount > 0; }
    int Priority() const { return _priority; }
    int ActiveCount() const { return _activeCount; }
    const std::vector<ParticleInstance>& Pool() const { return _particlePool; }

    // Seconds until the last coin of the series lands: 1 when no burst has
    // played yet, never below 0.3.
    float GetTimeUntilLastParticleLands() const;
    // The count-up's duration, first landing to last: 1 when unknown, never below 0.5.
    float GetExpectedTweenDuration() const;
    // The delay from a burst's start to its first landing, by distance.
    float FirstParticleLandDelay(engine::Vector3 source, engine::Vector3 target) const;

    // The pending first-landed event of the series will not fire.
    void CancelFirstParticleEvent() { _firstParticleEventPending = false; }
    // Turns the attractors of the bursts in the air towards the new target.
    void RedirectActiveParticlesToTarget(engine::Vector3 newTargetPosition);
    // Stops every burst at once; each still gets its completion event.
    void DeactivateCoinsAnimation();

    engine::Event<> OnSingleParticleCompleted;
    engine::Event<> OnFirstParticleLanded;

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::size_t CreatePooledObject();
    void Deactivate(std::size_t index);
    void SetCamera(bool on);
    engine::Routine ReturnToPool(std::size_t index, std::uint64_t burst);
    engine::Routine FirstParticleLanded(double delay, std::uint64_t series);
    void RaiseCompletion();

    std::vector<ParticleInstance> _particlePool;
    int _activeCount = 0;
    engine::Vector3 _lastRedirectTarget;
    double _lastParticleExpectedLandTime = 0;
    double _firstParticleLandTime = 0;
    bool _firstParticleEventPending = false;
    // A series of bursts begins when the active count goes from 0 to 1; its
    // first-landed event carries its id.
    std::uint64_t _series = 0;
    // Played bursts whose completion event is still to come.
    int _completionsOwed = 0;
    bool _registered = false;
};

}  // namespace trelvik
