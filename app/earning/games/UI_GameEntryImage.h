#pragma once

#include <string>

#include "app/earning/games/PlayItemEntryView.h"

namespace trelvik {

// Which of an item's pictures an image view shows.
enum class ImageType { KeepPlaying = 0, Trending = 1, ExploreMore = 2, Hyper = 3, WideFormat = 4 };

// The entry's picture of the designer-set type, on a downloaded texture of
// the same object; an empty link leaves the picture as it is.
class UI_GameEntryImage : public PlayItemEntryView {
public:
    // ---- designer data
    ImageType _imageType = ImageType::KeepPlaying;

    static const std::string& LinkOf(const PlayItemData& item, ImageType type);

protected:
    void OnEntryUpdated() override;
};

}  // namespace trelvik
