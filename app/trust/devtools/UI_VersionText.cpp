/*
 * Sets the version label once, at start; an object without a text component is left alone.
 */
#include "app/trust/devtools/UI_VersionText.h"

#include "app/core/ApplicationInfo.h"
#include "engine/ui/Text.h"

namespace trelvik {

void UI_VersionText::Start() {
    if (auto* text = Object().GetComponent<engine::Text>()) text->text = "v" + ApplicationInfo::Version();
}

}  // namespace trelvik
