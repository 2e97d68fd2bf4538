#pragma once

#include <string>

#include "app/ui/elements/ButtonElement.h"

namespace trelvik {

// Opens a designer-set link with the phone.
class UI_OpenLinkButton : public ButtonElement {
public:
    // ---- designer data
    std::string _link;

    // Hands the link to the phone; a refusal of the phone is logged.
    static void OpenUrl(const std::string& url);

protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
