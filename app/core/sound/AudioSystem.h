#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/core/lifecycle/Singleton.h"
#include "app/core/sound/AudioCollection.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"

namespace trelvik {

// Plays the app's short interface sounds by id. The requests of a frame are
// gathered and at the end of the frame only the one with the highest
// priority plays (the first asked for among equals); the others are dropped.
// A sound that does not allow several instances is not asked for again while
// it still plays, that is until its length has passed since it started.
class AudioSystem : public Singleton<AudioSystem> {
public:
    // ---- designer data
    std::shared_ptr<const AudioCollection> _audioCollection;
    engine::Ref<engine::AudioSource> _source;

    // Asks for the sound with the id; an unknown id changes nothing.
    void PlaySound(const std::string& id);
    // Forwards to the collection (empty without one).
    std::vector<std::string> GetKeys() const;

    // What has been asked for this frame, and what counts as playing.
    const std::vector<AudioData>& RequestedClips() const { return _requestedClips; }
    const std::vector<AudioData>& CurrentlyPlayingClips() const { return _currentlyPlayingClips; }

    // Requests the sound on the live system; nothing without one.
    static void Play(const std::string& id) {
        if (auto* system = Instance()) system->PlaySound(id);
    }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void RemovePlaying(const std::string& id);

    std::vector<AudioData> _currentlyPlayingClips;
    std::vector<AudioData> _requestedClips;
};

}  // namespace trelvik
