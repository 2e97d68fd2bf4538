#pragma once

#include <string>

#include "app/ui/elements/ButtonElement.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace trelvik {

// One row of the preset selector: a preset's name on a white background,
// green while it is the saved choice. A tap saves it for the next start.
class TR_RCConfigObject : public ButtonElement {
public:
    static constexpr engine::Color kSelectedColor{0, 1, 0, 1};
    static constexpr engine::Color kUnselectedColor{1, 1, 1, 1};

    // ---- designer data
    engine::Ref<engine::Text> _configNameText;
    engine::Ref<engine::Image> _background;

    // Places the row at (0, y) and shows the name, green when it is saved.
    void Init(const std::string& name, float y);
    const std::string& PresetName() const { return _presetName; }
    void SetSelected(bool selected);
    bool IsSelected() const;

protected:
    void OnButtonClick() override;

private:
    std::string _presetName;
};

}  // namespace trelvik
