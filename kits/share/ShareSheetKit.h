#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kits {

// One share the app handed to the share sheet.
struct ShareRequest {
    std::string text;
    // The picture file and its content type, when one is attached.
    std::optional<std::string> file;
    std::optional<std::string> mimeType;
    // The app chooser's title, when the chooser is shown.
    std::optional<std::string> chooserTitle;
    bool operator==(const ShareRequest&) const = default;
};

// The simulated native share sheet: it records each share.
class ShareSheetKit {
public:
    void Share(ShareRequest request) {
        std::lock_guard lock(mutex_);
        shares_.push_back(std::move(request));
    }
    std::vector<ShareRequest> Shares() const {
        std::lock_guard lock(mutex_);
        return shares_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<ShareRequest> shares_;
};

}  // namespace kits
