#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Text.h"

namespace trelvik {

// Colours a text by the toggle on its object: the on colour while on, the
// text's own colour while off.
class UI_ToggleExtension : public ComplexComponent {
public:
    // ---- designer data
    engine::Ref<engine::Text> _targetText;
    engine::Color _targetOnColor = engine::Color::White();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Apply(bool isOn);

    engine::Color _defaultColor;
    engine::ScopedSubscription _onValueChanged;
};

}  // namespace trelvik
