/*
 * A click passes the stored link to the platform bridge, and a std::exception thrown there becomes
 * an error log entry instead of leaving the click handler.
 */
#include "app/ui/widgets/UI_OpenLinkButton.h"

#include <exception>

#include "app/core/logging/ChannelLoggers.h"
#include "engine/platform/PlatformBridge.h"

namespace trelvik {

void UI_OpenLinkButton::OpenUrl(const std::string& url) {
    try {
        engine::PlatformBridge::Instance().OpenUrl(url);
    } catch (const std::exception& e) {
        UILogger::Log([what = std::string(e.what())] { return "Cannot open the link: " + what; }, LogSeverity::Error);
    }
}

void UI_OpenLinkButton::OnButtonClick() { OpenUrl(_link); }

}  // namespace trelvik
