/*
 * Looks sounds up in list order, so of two entries with the same id the later is not found by
 * Find, though GetKeys lists both.
 */
#include "app/core/sound/AudioCollection.h"

namespace trelvik {

const AudioData* AudioCollection::Find(const std::string& id) const {
    for (const auto& audio : _audioAssets)
        if (audio.id == id) return &audio;
    return nullptr;
}

std::vector<std::string> AudioCollection::GetKeys() const {
    std::vector<std::string> keys;
    keys.reserve(_audioAssets.size());
    for (const auto& audio : _audioAssets) keys.push_back(audio.id);
    return keys;
}

}  // namespace trelvik
