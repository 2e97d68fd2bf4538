/*
 * Puts an entry's picture on the downloaded texture beside it, picking the link by image type each
 * time the entry updates.
 */
#include "app/earning/games/UI_GameEntryImage.h"

#include "app/ui/elements/UI_DownloadedTexture.h"

namespace trelvik {

const std::string& UI_GameEntryImage::LinkOf(const PlayItemData& item, ImageType type) {
    switch (type) {
        case ImageType::Trending:
            return item.link_trending_image;
        case ImageType::ExploreMore:
            return item.link_explore_more_image;
        case ImageType::Hyper:
            return item.link_hyper_image;
        case ImageType::WideFormat:
            return item.link_wide_format_image;
        case ImageType::KeepPlaying:
            // Leaves the switch for the shared return below, which also serves a value outside the
            // enum.
            break;
    }
    return item.link_keep_playing_image;
}

void UI_GameEntryImage::OnEntryUpdated() {
    auto* entry = Entry();
    auto* texture = Object().GetComponent<UI_DownloadedTexture>();
    // An entry has no item before its first SetData, yet enabling the view already calls this.
    if (!entry || !texture || !entry->BaseData()) return;
    const std::string& link = LinkOf(*entry->BaseData(), _imageType);
    if (!link.empty()) texture->SetTexture(link);
}

}  // namespace trelvik
