/*
 * Hands text, or a picture with text, to the platform's share sheet. Initialize must have obtained
 * the sheet first, as both share methods refuse with a logged warning without it. Pictures also
 * have to pass CachedFile, which limits sharing to files inside the app's cache folder.
 */
#include "app/trust/NativeSharingSystem.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "app/core/logging/ChannelLoggers.h"
#include "engine/scene/World.h"
#include "kits/KitRegistry.h"

namespace trelvik {

namespace fs = std::filesystem;

namespace {

void LogRefusal(std::string message) {
    TrelvikLogger::Log([message = std::move(message)] { return message; }, LogSeverity::Warning);
}

// The file's full path when it lies in the cache folder of the data folder.
std::optional<fs::path> CachedFile(const std::string& filePath) {
    auto* world = engine::World::Current();
    if (!world || world->DataDir().empty() || filePath.empty()) return std::nullopt;
    const fs::path cache = fs::weakly_canonical(world->DataDir() / NativeSharingSystem::kCacheFolder);
    fs::path given(filePath);
    if (!given.is_absolute()) {
        // A relative path is taken from the cache folder and may not contain "..", even where it
        // would lead back inside.
        for (const auto& part : given)
            if (part == "..") return std::nullopt;
        given = cache / given;
    }
    // Resolves links and dots in the part of the path that exists, so the comparison below sees
    // the real location.
    const fs::path full = fs::weakly_canonical(given);
    // Compares whole path components, not characters: a file in /data/cache2 does not pass for
    // /data/cache, though the text begins the same. If nothing follows the cache part, the path is
    // the folder itself and is refused.
    auto [end, rest] = std::mismatch(cache.begin(), cache.end(), full.begin(), full.end());
    if (end != cache.end() || rest == full.end()) return std::nullopt;
    std::error_code error;
    // The error overload turns a failed lookup into a refusal instead of an exception.
    if (!fs::is_regular_file(full, error)) return std::nullopt;
    return full;
}

}  // namespace

void NativeSharingSystem::Initialize() { _shareSheet = kits::Registry::ShareSheet(); }

bool NativeSharingSystem::Ready() const {
    if (_shareSheet) return true;
    LogRefusal("Sharing before the share sheet is initialised: nothing is shared");
    return false;
}

void NativeSharingSystem::ShareText(const std::string& shareText, bool showShareDialogBox,
                                    const std::string& shareDialogBoxText) {
    if (!Ready()) return;
    kits::ShareRequest request;
    request.text = shareText;
    // The title is set only on request; otherwise the request keeps its default.
    if (showShareDialogBox) request.chooserTitle = shareDialogBoxText;
    _shareSheet->Share(std::move(request));
}

bool NativeSharingSystem::ShareScreenshotAndText(const std::string& shareText, const std::string& filePath,
                                                 bool showShareDialogBox, const std::string& shareDialogBoxText) {
    if (!Ready()) return false;
    auto file = CachedFile(filePath);
    if (!file) {
        LogRefusal("Only a picture in the app's cache folder is shared; this one is not");
        return false;
    }
    kits::ShareRequest request;
    request.text = shareText;
    request.file = file->string();
    request.mimeType = kPictureType;
    if (showShareDialogBox) request.chooserTitle = shareDialogBoxText;
    _shareSheet->Share(std::move(request));
    // True means that the request was handed to the share sheet, not that the user completed the
    // sharing.
    return true;
}

void NativeSharingSystem::TestShare() {
    ShareText("I am sharing this text as an example that I can", true, kChooserTitle);
}

}  // namespace trelvik
