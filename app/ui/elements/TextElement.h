#pragma once

#include <string>

#include "app/ui/elements/ComponentGetter.h"
#include "engine/ui/Text.h"

namespace trelvik {

// A rich-text label on the element's own object. When the element is
// disabled or destroyed, the label's text animations are killed (so a
// typewriter does not go on writing into a hidden label).
class TextElement : public ComponentGetter<engine::Text> {
public:
    void SetText(std::string value);

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void KillTextTweens();
};

}  // namespace trelvik
