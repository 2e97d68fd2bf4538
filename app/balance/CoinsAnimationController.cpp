/*
 * Runs coin bursts from a pool of reusable objects that grows on demand. PlayCoinsAnimation claims
 * an idle object, places its effect and attractor, and starts a ReturnToPool routine that frees
 * the object and raises the completion. Two counts are kept apart: _activeCount is bursts still in
 * the air, _completionsOwed is completions not yet raised, and a burst stopped early leaves the
 * first at once but the second only later. Bursts that overlap form a series, which shares one
 * first-landed event and one pair of landing times.
 */
#include "app/balance/CoinsAnimationController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/balance/PendingRewardsQueue.h"
#include "app/balance/UI_Balance.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/sound/AudioSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/RectUtility.h"

namespace trelvik {

namespace {

// A burst's effect falls back to this when it has no effect component.
constexpr double kDefaultEffectDuration = 2.0;
// A burst whose effect stops late is returned after this, at the latest.
constexpr double kMaxReturnWait = 10.0;

std::string FormatVector(engine::Vector3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", v.x, v.y, v.z);
    return text;
}

// Moves the node's pivot to the world point (depth 0: the UI has none).
void PlaceAt(engine::Node& node, engine::Vector3 world) {
    engine::Vector2 point{world.x, world.y};
    // SetLocalPosition works in the parent's space, so the world point is converted first; a node
    // without a parent takes it unchanged.
    if (engine::Node* parent = node.Parent()) point = engine::RectUtility::InverseTransformPoint(*parent, point);
    engine::RectUtility::SetLocalPosition(node, point);
}

engine::Node* DefaultEffect(engine::Node* parent) {
    engine::Node* node = parent->CreateChild("CoinsParticle");
    auto& effect = node->AddComponent<engine::ParticleEffect>();
    effect.particleName = "coin";
    return node;
}

engine::Node* DefaultAttractor(engine::Node* parent) {
    engine::Node* node = parent->CreateChild("CoinsForceField");
    node->AddComponent<engine::ParticleAttractor>();
    return node;
}

}  // namespace

// ---- lifecycle ----------------------------------------------------------------------

void CoinsAnimationController::Start() {
    if (auto* queue = PendingRewardsQueue::Instance()) {
        // Both callbacks capture this, so OnDestroy has to unregister them. _registered records
        // that there is something to take back.
        queue->RegisterCoinsAnimator(
            [this](engine::Vector3 source, engine::Vector3 target) { return PlayCoinsAnimation(source, target); },
            [this] { return IsAnimating(); });
        _registered = true;
    }
}

void CoinsAnimationController::OnDisable() {
    // The bursts' routines end with the object; their completions are raised
    // here instead, so the queue never waits for a burst that cannot finish.
    // When the object is being destroyed the queue is told by the
    // unregistering instead.
    int owed = _completionsOwed;
    for (std::size_t i = 0; i < _particlePool.size(); ++i) Deactivate(i);
    // Zeroed before the events go out: a ReturnToPool routine that still got to run would find
    // nothing owed and could not raise a second completion for the same burst.
    _completionsOwed = 0;
    _firstParticleEventPending = false;
    SetCamera(false);
    if (Object().IsDestroyed()) return;
    for (int i = 0; i < owed; ++i) OnSingleParticleCompleted.Raise();
}

void CoinsAnimationController::OnDestroy() {
    if (_registered) {
        _registered = false;
        if (auto* queue = PendingRewardsQueue::Instance()) queue->UnregisterCoinsAnimator();
    }
    Singleton<CoinsAnimationController>::OnDestroy();
}

// ---- bursts ---------------------------------------------------------------------------

float CoinsAnimationController::FirstParticleLandDelay(engine::Vector3 source, engine::Vector3 target) const {
    engine::Vector3 d = target - source;
    float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // std::clamp requires its lower bound not to exceed the upper one, so a minimum set above the
    // maximum is pulled down to it.
    float low = std::min(_minFirstParticleLandDelay, _maxFirstParticleLandDelay);
    // With the default settings a distance of 1000 gives 0.8 s, 200 gives 0.16 and is raised to
    // 0.3, and 3000 gives 2.4 and is cut to 1.5.
    return std::clamp(distance * _firstParticleLandDelayFactor, low, _maxFirstParticleLandDelay);
}

// Appends one idle effect and attractor pair, as children of this object, and returns its index.
// Entries are never removed, so an index held by a routine stays valid. If a template yields no
// node, the references stay empty and later steps skip them.
std::size_t CoinsAnimationController::CreatePooledObject() {
    std::size_t index = _particlePool.size();
    engine::World& world = GetWorld();
    const engine::Template& effectTemplate = _coinsParticlesReference ? _coinsParticlesReference : DefaultEffect;
    const engine::Template& attractorTemplate =
        _coinsForceFieldReference ? _coinsForceFieldReference : DefaultAttractor;
    engine::Node* effectNode = engine::Instantiate(world, effectTemplate, &Object());
    engine::Node* attractorNode = engine::Instantiate(world, attractorTemplate, &Object());
    ParticleInstance instance;
    if (effectNode) {
        effectNode->SetName("CoinsParticle_" + std::to_string(index));
        effectNode->SetActive(false);
        instance.ParticleObject = effectNode->SelfRef();
        instance.ParticleSystem = engine::RefTo(effectNode->GetComponentInChildren<engine::ParticleEffect>(true));
    }
    if (attractorNode) {
        attractorNode->SetName("CoinsForceField_" + std::to_string(index));
        attractorNode->SetActive(false);
        instance.ForceFieldObject = attractorNode->SelfRef();
        // Ties the effect to its own attractor, so simultaneous bursts can be aimed independently.
        if (auto* effect = instance.ParticleSystem.Get())
            effect->attractor = engine::RefTo(attractorNode->GetComponentInChildren<engine::ParticleAttractor>(true));
    }
    _particlePool.push_back(std::move(instance));
    return index;
}

bool CoinsAnimationController::PlayCoinsAnimation(engine::Vector3 sourcePosition, engine::Vector3 targetPosition) {
    TrelvikLogger::Log([&] {
        UI_Balance* balance = UI_Balance::Active;
        return "[CoinsAnim] PlayCoinsAnimation source=" + FormatVector(sourcePosition) +
               " dest=" + FormatVector(targetPosition) +
               " activeBalance=" + (balance ? balance->Object().Name() : std::string("null")) +
               " screen=" + PendingRewardsQueue::ActiveStateName();
    });
    // Refused before any count changes, so no completion is owed for it.
    if (!IsActiveAndEnabled()) return false;

    // The pool's size doubles as the "nothing idle" mark: it stays in index only if the loop finds
    // no free entry.
    std::size_t index = _particlePool.size();
    for (std::size_t i = 0; i < _particlePool.size(); ++i) {
        if (!_particlePool[i].IsActive) {
            index = i;
            break;
        }
    }
    if (index == _particlePool.size()) {
        if (static_cast<int>(_particlePool.size()) >= _maxPoolSize) {
            TrelvikLogger::Log([&] { return "[CoinsAnim] every one of the " + std::to_string(_maxPoolSize) +
                                            " bursts is in the air; this one is not played"; },
                               LogSeverity::Warning);
            return false;
        }
        index = CreatePooledObject();
    }

    // Taken only after CreatePooledObject, whose push_back may move the vector's elements and
    // leave an earlier reference dangling.
    ParticleInstance& instance = _particlePool[index];
    instance.IsActive = true;
    std::uint64_t burst = ++instance.Burst;
    ++_activeCount;
    ++_completionsOwed;

    double now = GetWorld().Time();
    double delay = FirstParticleLandDelay(sourcePosition, targetPosition);
    engine::ParticleEffect* effect = instance.ParticleSystem.Get();
    // The last coin leaves when the effect's duration ends and then flies for the delay. Started
    // at 10 with a delay of 0.8 and a duration of 2, the burst lands its last coin at 12.8.
    double landTime = now + delay + (effect ? effect->duration : kDefaultEffectDuration);
    // The count was raised above, so 1 means that nothing else is in the air and this burst opens
    // a new series.
    if (_activeCount == 1) {
        SetCamera(true);
        _firstParticleEventPending = true;
        _lastParticleExpectedLandTime = landTime;
        _firstParticleLandTime = now + delay;
        StartRoutine(FirstParticleLanded(delay, ++_series));
    } else {
        // A joining burst can only extend the series; one that lands earlier than those already
        // flying leaves the end where it is.
        _lastParticleExpectedLandTime = std::max(_lastParticleExpectedLandTime, landTime);
    }
    AudioSystem::Play("coin_spawn_sound");

    engine::Vector3 source{sourcePosition.x, sourcePosition.y, 0};
    engine::Vector3 target{targetPosition.x, targetPosition.y, 0};
    if (auto* node = instance.ParticleObject.Get()) {
        node->SetActive(true);
        PlaceAt(*node, source);
    }
    if (auto* node = instance.ForceFieldObject.Get()) {
        node->SetActive(true);
        PlaceAt(*node, target);
    }
    if (effect) {
        // Each coin flies for the delay, so the first lands when the queue
        // starts counting and the last a main duration later.
        effect->particleLifetime = delay;
        // The object may have been used before; clearing removes leftover coins before the new
        // burst starts.
        effect->Clear();
        effect->Play();
    }
    StartRoutine(ReturnToPool(index, burst));
    return true;
}

// Watches one burst frame by frame until its effect has stopped and its last coin is gone, its
// objects have vanished, it was ended elsewhere, or the wait limit is reached. Every one of these
// exits leads to the completion below.
engine::Routine CoinsAnimationController::ReturnToPool(std::size_t index, std::uint64_t burst) {
    double waited = 0;
    while (waited < kMaxReturnWait) {
        // Looked up again each frame, because the pool can grow and move its elements while the
        // routine is suspended.
        const ParticleInstance& instance = _particlePool[index];
        if (instance.Burst != burst || !instance.IsActive) break;
        engine::ParticleEffect* effect = instance.ParticleSystem.Get();
        if (!effect || !instance.ParticleObject) break;
        if (!effect->IsPlaying() && effect->ParticleCount() <= 0) break;
        co_await engine::NextFrame();
        waited += GetWorld().DeltaTime();
    }
    // If the object already carries a newer burst, it is left alone. The completion is still
    // raised, since this burst was reported as played.
    if (_particlePool[index].Burst == burst) Deactivate(index);
    RaiseCompletion();
}

void CoinsAnimationController::RaiseCompletion() {
    if (_completionsOwed <= 0) return;
    --_completionsOwed;
    // The layer goes off before the event is raised: a handler may start the next burst at once,
    // and that switches the layer on again.
    if (_activeCount == 0) SetCamera(false);
    OnSingleParticleCompleted.Raise();
}

engine::Routine CoinsAnimationController::FirstParticleLanded(double delay, std::uint64_t series) {
    co_await engine::WaitSeconds(delay);
    // Two checks are needed. The flag covers a cancelled event; the id covers a series that was
    // stopped and followed by another within the delay, when the flag is set again but belongs to
    // the newer series.
    if (!_firstParticleEventPending || series != _series) co_return;
    _firstParticleEventPending = false;
    OnFirstParticleLanded.Raise();
}

// Does nothing for an idle entry, so repeated calls cannot lower the count twice. It leaves
// _completionsOwed alone; settling that is up to the caller or the burst's routine.
void CoinsAnimationController::Deactivate(std::size_t index) {
    ParticleInstance& instance = _particlePool[index];
    if (!instance.IsActive) return;
    if (auto* effect = instance.ParticleSystem.Get()) {
        effect->Stop();
        effect->Clear();
    }
    if (auto* node = instance.ParticleObject.Get()) node->SetActive(false);
    if (auto* node = instance.ForceFieldObject.Get()) node->SetActive(false);
    instance.IsActive = false;
    _activeCount = std::max(0, _activeCount - 1);
}

void CoinsAnimationController::DeactivateCoinsAnimation() {
    // The ReturnToPool routines keep running, find their entries inactive and raise the owed
    // completions themselves.
    for (std::size_t i = 0; i < _particlePool.size(); ++i) Deactivate(i);
    if (_activeCount == 0) SetCamera(false);
}

void CoinsAnimationController::SetCamera(bool on) {
    if (auto* camera = _particlesCamera.Get()) camera->SetEnabled(on);
}

// ---- durations and redirection ----------------------------------------------------------

float CoinsAnimationController::GetTimeUntilLastParticleLands() const {
    if (_lastParticleExpectedLandTime <= 0) return 1.0f;
    // The landing time is kept after a series ends, so this can turn negative; the lower limit
    // then applies.
    double left = _lastParticleExpectedLandTime - GetWorld().Time();
    return static_cast<float>(std::max(left, 0.3));
}

float CoinsAnimationController::GetExpectedTweenDuration() const {
    if (_firstParticleLandTime <= 0 || _lastParticleExpectedLandTime <= 0) return 1.0f;
    // If the first coin lands at 10.8 and a second burst moves the last landing from 12.8 to 14.5,
    // the result grows from 2.0 to 3.7 seconds.
    return static_cast<float>(std::max(_lastParticleExpectedLandTime - _firstParticleLandTime, 0.5));
}

void CoinsAnimationController::RedirectActiveParticlesToTarget(engine::Vector3 newTargetPosition) {
    if (_activeCount <= 0) return;
    engine::Vector3 target{newTargetPosition.x, newTargetPosition.y, 0};
    for (auto& instance : _particlePool) {
        if (!instance.IsActive) continue;
        // Only the attractor moves; the landing times and the coins' lifetimes stay as computed at
        // the start.
        if (auto* node = instance.ForceFieldObject.Get()) PlaceAt(*node, target);
    }
    _lastRedirectTarget = target;
}

}  // namespace trelvik
