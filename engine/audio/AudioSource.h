#pragma once

#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace engine {

// A sound as the engine plays it: its name and its length in seconds.
struct AudioClip {
    std::string name;
    double length = 0;
};

// Plays sounds. The headless engine has no speaker: a sound played is
// recorded with the game time it started at and announced through OnPlayed,
// so the runner and tests can hear it.
class AudioSource : public Component {
public:
    struct Played {
        std::string clip;
        double time = 0;
    };

    // Plays the clip once, over whatever is already playing.
    void PlayOneShot(const AudioClip& clip);

    const std::vector<Played>& PlayedClips() const { return played_; }
    Event<const AudioClip&> OnPlayed;

private:
    std::vector<Played> played_;
};

}  // namespace engine
