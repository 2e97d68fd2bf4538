#include "engine/ui/ParticleEffect.h"

#include <cmath>

#include "engine/scene/World.h"
#include "engine/ui/RectUtility.h"

namespace engine {

Vector2 ParticleAttractor::WorldPosition() const { return RectUtility::TransformPoint(Object(), {0, 0}); }

double ParticleEffect::Now() const { return GetWorld().Time(); }

Vector2 ParticleEffect::WorldPosition() const { return RectUtility::TransformPoint(Object(), {0, 0}); }

void ParticleEffect::Play() {
    startedAt_ = Now();
    played_ = true;
    stopped_ = false;
    cleared_ = false;
    PlayRecord record;
    record.time = startedAt_;
    record.from = WorldPosition();
    if (auto* pull = attractor.Get()) record.to = pull->WorldPosition();
    record.particles = maxParticles > 0 ? maxParticles : 0;
    plays_.push_back(record);
}

void ParticleEffect::Stop() { stopped_ = true; }

void ParticleEffect::Clear() { cleared_ = true; }

bool ParticleEffect::IsPlaying() const {
    return played_ && !stopped_ && Now() - startedAt_ < duration;
}

int ParticleEffect::ParticleCount() const {
    if (!played_ || cleared_ || maxParticles <= 0) return 0;
    return Now() - startedAt_ < duration ? maxParticles : 0;
}

void ParticleEffect::DescribeOnScreen(ScreenLine& line) const {
    int count = ParticleCount();
    if (count <= 0 || !line.kind.empty()) return;
    line.kind = "Particles";
    line.value = particleName;
    line.hasValue = true;
    auto point = [](Vector2 p) {
        return ScreenText::FormatNumber(std::round(p.x)) + "," + ScreenText::FormatNumber(std::round(p.y));
    };
    line.details.push_back("×" + std::to_string(count));
    line.details.push_back("from " + point(WorldPosition()));
    if (auto* pull = attractor.Get(); pull && pull->IsActiveAndEnabled())
        line.details.push_back("to " + point(pull->WorldPosition()));
}

}  // namespace engine
