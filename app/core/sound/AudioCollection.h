#pragma once

#include <string>
#include <vector>

#include "app/core/sound/AudioData.h"

namespace trelvik {

// The app's interface sounds with their ids and priorities (a designer-set
// data asset).
class AudioCollection {
public:
    std::vector<AudioData> _audioAssets;

    // The first sound with the id, or null.
    const AudioData* Find(const std::string& id) const;
    // The ids in list order (for pick lists).
    std::vector<std::string> GetKeys() const;
};

}  // namespace trelvik
