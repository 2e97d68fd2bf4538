#pragma once

#include <string>

#include "engine/audio/AudioSource.h"

namespace trelvik {

// One interface sound of the collection (designer data).
struct AudioData {
    engine::AudioClip clip;
    std::string id;
    // Higher wins when several sounds are asked for in one frame.
    int priority = 0;
    // When false the sound is not asked for again while it still plays.
    bool allowMultipleInstances = true;
};

}  // namespace trelvik
