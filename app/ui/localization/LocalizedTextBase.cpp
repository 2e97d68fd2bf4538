/*
 * Supplies text views with the keys to choose from and with a formatting step that returns the
 * template itself when formatting fails.
 */
#include "app/ui/localization/LocalizedTextBase.h"

#include "app/core/localization/LocalizationSystem.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/utils/StringFormat.h"

namespace trelvik {

std::vector<std::string> LocalizedTextBase::GetKeys() const {
    auto* localization = LocalizationSystem::Instance();
    // Without a localization system the list still holds its "NOT SET" entry, so it is not empty.
    return localization ? localization->GetKeys() : std::vector<std::string>{LocalizationSystem::NOT_SET};
}

std::string LocalizedTextBase::FormatOrTemplate(std::string_view key, const std::string& templateText,
                                                const std::vector<std::string>& args) {
    std::string error;
    if (auto formatted = StringFormat::TryFormat(templateText, args, error)) return *formatted;
    // The lambda captures the key, the template and the error by reference, so it is valid only
    // during this call.
    UILogger::Log(
        [&] {
            return "Format error for key '" + std::string(key) + "' with template '" + templateText + "': " + error;
        },
        LogSeverity::Error);
    return templateText;
}

}  // namespace trelvik
