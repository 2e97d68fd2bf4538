/*
 * Collects a frame's sound requests and plays at most one of them in LateUpdate. PlaySound copies
 * the matching asset into the request list, LateUpdate picks one and empties the list, and a
 * delayed RemovePlaying ends its time in the playing list.
 */
#include "app/core/sound/AudioSystem.h"

#include <algorithm>

namespace trelvik {

void AudioSystem::Awake() {
    Singleton<AudioSystem>::Awake();
    _requestedClips.reserve(16);
}

void AudioSystem::PlaySound(const std::string& id) {
    const AudioData* audio = _audioCollection ? _audioCollection->Find(id) : nullptr;
    if (!audio) return;
    if (!audio->allowMultipleInstances) {
        // Only started sounds are checked, so two requests in one frame both get in; LateUpdate
        // still starts just one.
        bool playing = std::any_of(_currentlyPlayingClips.begin(), _currentlyPlayingClips.end(),
                                   [&](const AudioData& clip) { return clip.id == audio->id; });
        if (playing) return;
    }
    _requestedClips.push_back(*audio);
}

std::vector<std::string> AudioSystem::GetKeys() const {
    return _audioCollection ? _audioCollection->GetKeys() : std::vector<std::string>{};
}

void AudioSystem::LateUpdate() {
    if (_requestedClips.empty()) return;
    // The first of the highest priority: max_element keeps the first of equals.
    auto chosen = std::max_element(_requestedClips.begin(), _requestedClips.end(),
                                   [](const AudioData& a, const AudioData& b) { return a.priority < b.priority; });
    // Copied first, because the clear below destroys the element that chosen points to.
    AudioData audio = *chosen;
    _requestedClips.clear();
    if (auto* source = _source.Get()) source->PlayOneShot(audio.clip);
    _currentlyPlayingClips.push_back(audio);
    GetWorld().Routines().Delay(audio.clip.length, [this, id = audio.id] { RemovePlaying(id); }, this);
}

// Takes out one entry per call, so two overlapping plays of a sound need both delays to pass
// before it stops counting as playing.
void AudioSystem::RemovePlaying(const std::string& id) {
    auto it = std::find_if(_currentlyPlayingClips.begin(), _currentlyPlayingClips.end(),
                           [&](const AudioData& clip) { return clip.id == id; });
    if (it != _currentlyPlayingClips.end()) _currentlyPlayingClips.erase(it);
}

}  // namespace trelvik
