#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/ui/elements/ButtonElement.h"
#include "app/ui/elements/ComponentGetters.h"
#include "engine/ui/Text.h"

namespace trelvik {

// Opens its own text as a web link. Only https links are opened: a text
// without a scheme gets "https://" in front; a text with any other scheme
// (http:, intent:, javascript:, mailto: ...) is not opened.
class UIButton_ClickableURLText : public ButtonElement_GetterT2<engine::Text, ComponentGetterInChildren> {
public:
    // The link the text opens, none when it must not be opened.
    static std::optional<std::string> LinkOf(std::string_view text);

protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
