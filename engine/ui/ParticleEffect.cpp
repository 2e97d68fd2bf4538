/*
 * No particle is simulated: the counts are worked out on demand from the start and stop times and
 * the world's clock. Play resets that state and logs a record, Stop fixes the moment emission
 * ended, and the living particles are those emitted less those whose lifetime has passed.
 */
#include "engine/ui/ParticleEffect.h"

#include <algorithm>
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

void ParticleEffect::Stop() {
    // A second Stop must not move the stop time, or particles would be counted as emitted after
    // the first.
    if (stopped_) return;
    stopped_ = true;
    stoppedAt_ = Now();
}

void ParticleEffect::Clear() { cleared_ = true; }

bool ParticleEffect::IsPlaying() const {
    return played_ && !stopped_ && Now() - startedAt_ < duration;
}

int ParticleEffect::EmittedBy(double elapsed) const {
    if (elapsed < 0) return 0;
    if (duration <= 0 || elapsed >= duration) return maxParticles;
    // The first particle leaves at the start, the others evenly after it.
    return std::min(maxParticles, static_cast<int>(std::floor(maxParticles * elapsed / duration)) + 1);
}

int ParticleEffect::ParticleCount() const {
    if (!played_ || cleared_ || maxParticles <= 0) return 0;
    double elapsed = Now() - startedAt_;
    // After a Stop the emission time stands still while elapsed runs on, so living particles still
    // age.
    double emitting = stopped_ ? std::min(elapsed, stoppedAt_ - startedAt_) : elapsed;
    int emitted = EmittedBy(emitting);
    // A particle is gone one lifetime after it left. With 12 particles, duration 1 and lifetime 1,
    // at 1.25 s 12 were emitted and EmittedBy(0.25) = 4 are gone, leaving 8. The min matters after
    // an early Stop, when fewer were emitted.
    int gone = std::min(emitted, EmittedBy(elapsed - std::max(0.0, particleLifetime)));
    if (elapsed >= std::max(0.0, particleLifetime) + std::max(0.0, duration)) gone = emitted;
    return emitted - gone;
}

void ParticleEffect::DescribeOnScreen(ScreenLine& line) const {
    int count = ParticleCount();
    // A line that already has a kind is left as it is.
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
