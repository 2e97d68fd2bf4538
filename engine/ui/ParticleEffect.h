#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScreenText.h"

namespace engine {

// A point that pulls the particles of the effects that name it: the pivot of
// its node in world space. The designer places it where the particles are to
// end (the coin counter); moving the node moves the pull.
class ParticleAttractor : public Component {
public:
    Vector2 WorldPosition() const;
};

// A burst of particles, as far as the app sees it: Play emits a designer-set
// number of particles evenly over the effect's main duration (it does not
// loop), and each lives `particleLifetime` seconds, flying from the effect to
// its attractor; so the last one is gone a lifetime after the main duration.
// Stop ends the emission but lets the living particles finish; Clear removes
// them. Time is the world's game time, so the virtual clock drives it.
//
// Every play is recorded (when, from where, towards which attractor) for
// tests, and a living effect describes itself on the screen text:
//   Particles "coin" ×12 from 540,300 to 540,1800
class ParticleEffect : public Component, public IScreenDescribable {
public:
    // ---- designer data
    double duration = 1.0;          // the main duration, seconds
    double particleLifetime = 1.0;  // seconds each particle lives
    int maxParticles = 12;          // emitted by each play
    std::string particleName = "particle";
    // The material the particles are drawn with (a name of the assets'
    // materials; empty: the default look) and the number of tiles across its
    // texture sheet.
    std::string materialName;
    int sheetTilesX = 1;
    // The attractor pulling the particles; none lets them fly freely.
    Ref<ParticleAttractor> attractor;

    void Play();
    void Stop();
    void Clear();

    // Emitting: played, not stopped, and its main duration not yet over.
    bool IsPlaying() const;
    // The particles emitted and not yet at the end of their life; none after a Clear.
    int ParticleCount() const;
    bool IsAlive() const { return IsPlaying() || ParticleCount() > 0; }

    // Where the particles start: the pivot of the effect's node in world space.
    Vector2 WorldPosition() const;

    struct PlayRecord {
        double time = 0;
        Vector2 from;
        std::optional<Vector2> to;  // the attractor's position, when one pulls
        int particles = 0;
    };
    const std::vector<PlayRecord>& Plays() const { return plays_; }

    void DescribeOnScreen(ScreenLine& line) const override;

private:
    double Now() const;

    std::vector<PlayRecord> plays_;
    // Particles emitted by the given seconds after the start.
    int EmittedBy(double elapsed) const;

    double startedAt_ = 0;
    double stoppedAt_ = 0;
    bool played_ = false;
    bool stopped_ = false;
    bool cleared_ = false;
};

}  // namespace engine
