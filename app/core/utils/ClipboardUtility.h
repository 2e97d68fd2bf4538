#pragma once

#include <string>

namespace trelvik {

// The copy buttons (user id, voucher and redemption codes, debug fields).
struct ClipboardUtility {
    // Makes the text the phone's primary clip, plain text labelled "label".
    // A platform error (engine::PlatformError) reaches the caller.
    static void SetTextClipboard(const std::string& text);

    static constexpr const char* ClipLabel = "label";
};

}  // namespace trelvik
