#pragma once

#include <memory>

#include "app/core/lifecycle/ObjectReference.h"
#include "app/core/utils/ComponentPool.h"
#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"

namespace trelvik {

// The diamond images of one play; a diamond given back stops its tweens and
// takes its normal scale again.
class DiamondImagePool : public ComponentPool<engine::Image> {
public:
    void ResetElement(engine::Image*& element) override;
};

// Diamonds (keys) flying on curved paths from the mission whose keys were
// claimed to the keys bar, each landing punching the bar's key icon. Canvas
// units are screen pixels and cameras are identity here, so a rectangle's
// canvas position is its world position.
class UI_MoneySafeDiamondParticles : public UIBehaviourComponent {
public:
    // The component of the open money-safe screen, or null.
    static inline UI_MoneySafeDiamondParticles* ActiveInstance = nullptr;

    // ---- designer data
    ComponentPool<engine::Image>::Template _diamondTemplate;
    engine::SceneObject* _diamondParent = nullptr;
    std::shared_ptr<RectTransformReference> _sourcePosition;
    engine::Ref<engine::SceneObject> _targetPosition;
    int _maxParticleCount = 8;
    double _particleDelay = 0.08;
    double _flyDuration = 0.45;
    float _minCurveHeight = 60;
    float _maxCurveHeight = 140;
    float _popPunchScale = 0.4f;
    double _popDuration = 0.2;

    void Activate() override;
    void Deactivate() override;

    // Flies min(count, the most) diamonds (one for a count of 0 or less);
    // ends when the last one has landed, at once without a pool, source or target.
    engine::Routine Play(int count);
    void SpawnAndAnimateDiamond(engine::SceneObject& source, engine::SceneObject& target);

    // The point of the quadratic Bézier curve at t.
    static engine::Vector3 Bezier(engine::Vector3 start, engine::Vector3 control, engine::Vector3 end, float t);
    // The curve's control point: the midpoint moved by `distance` along the
    // normalised direction (none when the direction is shorter than 0.00001).
    static engine::Vector3 ControlPoint(engine::Vector3 start, engine::Vector3 end, engine::Vector2 direction,
                                        float distance);
    // Diamonds flying now.
    int Flying() const { return _flying; }
    bool HasPool() const { return _poolReady; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    DiamondImagePool _pool;
    bool _poolReady = false;
    int _flying = 0;
};

}  // namespace trelvik
