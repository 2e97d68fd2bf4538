/*
 * Sends pooled images along random curves from a source to a target and punches the target's scale
 * at each landing. Awake builds the pool, Activate publishes the component as ActiveInstance, and
 * Play spaces out the launches and then waits for the last flight. The tweens outlive the call
 * that starts them, so their callbacks hold Refs and test them before use.
 */
#include "app/earning/moneysafe/UI_MoneySafeDiamondParticles.h"

#include <algorithm>
#include <cmath>

#include "app/core/utils/RectTransformExtensions.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectUtility.h"

namespace trelvik {

void DiamondImagePool::ResetElement(engine::Image*& element) {
    if (element) {
        engine::SceneObject& node = element->Object();
        // Tweens stop before the scale is restored, since a running one could overwrite it.
        engine::Tweens::Kill(node.GetWorld(), &node);
        node.Rect().localScale = {1, 1};
    }
    ComponentPool<engine::Image>::ResetElement(element);
}

void UI_MoneySafeDiamondParticles::Awake() {
    if (_diamondTemplate) {
        _pool.SetTemplate(_diamondTemplate).SetParent(_diamondParent ? _diamondParent : &Object()).SetToggleActive(true);
        // Asks for at least one element even when the designer's maximum is 0 or less.
        _pool.SetResetElementsWhenInstantiated(true).SetAmount(std::max(_maxParticleCount, 1));
        _pool.Initialize();
        _poolReady = true;
    }
    ComplexComponent::Awake();
}

void UI_MoneySafeDiamondParticles::OnDestroy() {
    if (ActiveInstance == this) ActiveInstance = nullptr;
    ComplexComponent::OnDestroy();
}

void UI_MoneySafeDiamondParticles::Activate() {
    UIBehaviourComponent::Activate();
    ActiveInstance = this;
}

void UI_MoneySafeDiamondParticles::Deactivate() {
    UIBehaviourComponent::Deactivate();
    // Cleared only if it still points here, because another component may have been activated in
    // the meantime.
    if (ActiveInstance == this) ActiveInstance = nullptr;
}

engine::Vector3 UI_MoneySafeDiamondParticles::Bezier(engine::Vector3 start, engine::Vector3 control,
                                                     engine::Vector3 end, float t) {
    const float u = 1 - t;
    // The weights add up to 1. At t = 0.5 they are 0.25, 0.5 and 0.25, so the curve is pulled
    // towards the control point without reaching it.
    return start * (u * u) + control * (2 * u * t) + end * (t * t);
}

engine::Vector3 UI_MoneySafeDiamondParticles::ControlPoint(engine::Vector3 start, engine::Vector3 end,
                                                           engine::Vector2 direction, float distance) {
    engine::Vector3 mid = (start + end) * 0.5f;
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // Avoids dividing by a length near zero. Otherwise, from (0, 0) to (100, 0) with direction (0,
    // 2) and distance 60, the midpoint (50, 0) moves to (50, 60).
    if (length <= 0.00001f) return mid;
    mid.x += direction.x / length * distance;
    mid.y += direction.y / length * distance;
    return mid;
}

engine::Routine UI_MoneySafeDiamondParticles::Play(int count) {
    if (!_poolReady || !_sourcePosition || !_sourcePosition->Get() || !_targetPosition) co_return;
    const int n = count <= 0 ? 1 : std::min(count, _maxParticleCount);
    // Refs, because either object may be destroyed during the waits between launches; the loop
    // tests both before each launch.
    engine::Ref<engine::SceneObject> source = _sourcePosition->Get()->SelfRef();
    engine::Ref<engine::SceneObject> target = _targetPosition;
    for (int i = 0; i < n; ++i) {
        if (!source || !target) co_return;
        SpawnAndAnimateDiamond(*source, *target);
        if (i + 1 < n) co_await engine::WaitSeconds(_particleDelay);
    }
    // Covers the flight of the last diamond. With the default values, 8 diamonds take 7 × 0.08 +
    // 0.45 = 1.01 seconds.
    co_await engine::WaitSeconds(_flyDuration);
}

void UI_MoneySafeDiamondParticles::SpawnAndAnimateDiamond(engine::SceneObject& source, engine::SceneObject& target) {
    engine::Image* diamond = _pool.Get();
    if (!diamond) return;
    auto& tweens = engine::TweenManager::Of(GetWorld());
    const engine::Vector3 start = RectTransformExtensions::WorldPosition(source);
    const engine::Vector3 end = RectTransformExtensions::WorldPosition(target);
    engine::Vector2 direction;
    // Draws again until the point falls inside the unit circle; keeping the corners of the square
    // would favour diagonal directions.
    do {
        direction = {tweens.NextRandom() * 2 - 1, tweens.NextRandom() * 2 - 1};
    } while (direction.x * direction.x + direction.y * direction.y > 1);
    const float distance = _minCurveHeight + tweens.NextRandom() * (_maxCurveHeight - _minCurveHeight);
    const engine::Vector3 control = ControlPoint(start, end, direction, distance);

    engine::Ref<engine::SceneObject> node = diamond->Object().SelfRef();
    // The curve is computed in world space and converted at every step, so a parent that moves
    // during the flight does not bend the path.
    auto place = [node](engine::Vector3 world) {
        if (!node) return;
        engine::SceneObject* parent = node->Parent();
        const engine::Vector2 local =
            parent ? engine::RectUtility::InverseTransformPoint(*parent, {world.x, world.y}) : engine::Vector2{world.x, world.y};
        engine::RectUtility::SetLocalPosition(*node, local);
    };
    place(start);
    // Taken back in OnKill rather than OnComplete, so a flight that is cut short is counted down
    // as well.
    ++_flying;
    // Shared by the getter and the setter, which both outlive this function.
    auto t = std::make_shared<float>(0.f);
    engine::Ref<UI_MoneySafeDiamondParticles> self = engine::RefTo(this);
    engine::Ref<engine::SceneObject> landing = target.SelfRef();
    tweens
        .To([t] { return *t; },
            [t, place, start, control, end](float value) {
                *t = value;
                place(Bezier(start, control, end, value));
            },
            1.f, _flyDuration)
        .SetEase(engine::Ease::InCubic)
        .SetLink(*this)
        .OnKill([self] {
            if (self) self->_flying = std::max(self->_flying - 1, 0);
        })
        .OnComplete([self, diamond, landing] {
            if (!self) return;
            engine::Image* image = diamond;
            self->_pool.Release(image);
            if (!landing) return;
            // Landings can follow each other faster than a punch lasts, 0.08 against 0.2 seconds
            // by default. The running punch is ended and the scale reset first, or the new one
            // would start from a distorted size.
            engine::Tweens::Kill(landing->GetWorld(), landing.Get());
            landing->Rect().localScale = {1, 1};
            const float punch = self->_popPunchScale;
            engine::Tweens::PunchScale(*landing, {punch, punch}, self->_popDuration).OnComplete([landing] {
                if (landing) landing->Rect().localScale = {1, 1};
            });
        });
}

}  // namespace trelvik
