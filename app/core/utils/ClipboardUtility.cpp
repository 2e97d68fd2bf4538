/*
 * Passes the text to the platform bridge under the fixed label and keeps nothing itself.
 */
#include "app/core/utils/ClipboardUtility.h"

#include "engine/platform/PlatformBridge.h"

namespace trelvik {

void ClipboardUtility::SetTextClipboard(const std::string& text) {
    engine::PlatformBridge::Instance().SetPrimaryClip(ClipLabel, text);
}

}  // namespace trelvik
