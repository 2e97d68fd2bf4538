/*
 * Stores the picture link before raising OnUpdateView, so a subscriber that reads ImageLink in its
 * handler gets the new one.
 */
#include "app/ui/news/NewsEntry.h"

namespace trelvik {

void NewsEntry::SetData(const std::string& imageLink, const std::string& newsKey, const std::string& titleKey) {
    ImageLink = imageLink;
    if (auto* text = _newsText.Get()) text->SetLocalizationKey(newsKey);
    if (auto* ticker = _newsTicker.Get()) ticker->SetLocalizationKey(titleKey);
    OnUpdateView.Raise();
}

}  // namespace trelvik
