/*
 * Passes the entry's ImageLink to the texture on its own object, once on Activate and again at
 * each OnUpdateView until Deactivate.
 */
#include "app/ui/news/NewsEntryImage.h"

#include "engine/scene/SceneObject.h"

namespace trelvik {

UI_DownloadedTexture* NewsEntryImage::Texture() const { return Object().GetComponent<UI_DownloadedTexture>(); }

NewsEntry* NewsEntryImage::Entry() const { return Object().GetComponentInParent<NewsEntry>(); }

void NewsEntryImage::Activate() {
    if (auto* entry = Entry()) _entryUpdated = entry->OnUpdateView.SubscribeScoped([this] { UpdateView(); });
    // Catches up with a SetData that ran before the subscription existed and whose event was
    // missed.
    UpdateView();
}

void NewsEntryImage::Deactivate() { _entryUpdated.Reset(); }

void NewsEntryImage::UpdateView() {
    auto* entry = Entry();
    auto* texture = Texture();
    if (entry && texture && !entry->ImageLink.empty()) texture->SetTexture(entry->ImageLink);
}

}  // namespace trelvik
