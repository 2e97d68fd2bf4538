#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/ui/elements/TextElement.h"
#include "app/ui/localization/LocalizedView.h"

namespace trelvik {

// A text element that shows a translation (see LocalizedView).
class LocalizedTextBase : public LocalizedView<TextElement> {
public:
    // The keys a designer can choose from ("NOT SET" first).
    std::vector<std::string> GetKeys() const;

    // `templateText` formatted with `args`; on a malformed template or a
    // missing argument, the template as it stands, with the reason logged as
    // an error naming the key.
    static std::string FormatOrTemplate(std::string_view key, const std::string& templateText,
                                        const std::vector<std::string>& args);
};

}  // namespace trelvik
