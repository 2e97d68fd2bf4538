#pragma once

#include <memory>
#include <string>

#include "app/core/lifecycle/Singleton.h"
#include "kits/share/ShareSheetKit.h"

namespace trelvik {

// Hands a text, or a text with a picture file, to the platform's share sheet.
// Sharing before Initialize is logged and does nothing; a picture must lie in
// the app's own cache folder (kCacheFolder in the data folder), so no other
// file of the device is handed to another app.
class NativeSharingSystem : public Singleton<NativeSharingSystem> {
public:
    static constexpr const char* kCacheFolder = "cache";
    static constexpr const char* kPictureType = "image/*";
    static constexpr const char* kChooserTitle = "Select App To Share With";

    // Takes the share-sheet handle.
    void Initialize();
    bool IsInitialized() const { return _shareSheet != nullptr; }

    void ShareText(const std::string& shareText, bool showShareDialogBox, const std::string& shareDialogBoxText);
    // `filePath` is relative to the cache folder, or a full path inside it.
    // False (and nothing shared) for any other file, or before Initialize.
    bool ShareScreenshotAndText(const std::string& shareText, const std::string& filePath, bool showShareDialogBox,
                                const std::string& shareDialogBoxText);
    void TestShare();

private:
    bool Ready() const;

    std::shared_ptr<kits::ShareSheetKit> _shareSheet;
};

}  // namespace trelvik
