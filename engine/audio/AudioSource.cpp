#include "engine/audio/AudioSource.h"

#include "engine/scene/World.h"

namespace engine {

void AudioSource::PlayOneShot(const AudioClip& clip) {
    played_.push_back({clip.name, GetWorld().Time()});
    OnPlayed.Raise(clip);
}

}  // namespace engine
