#pragma once

#include <memory>
#include <vector>

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "app/ui/layout/InputKeyboardScrollController.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Node.h"

namespace trelvik {

// Moves a form up while one of its text fields has the focus, so that the
// field stays visible above the phone keyboard and below the screen's top
// notch, and back down when the focus goes.
class UI_FormKeyboardScrollController : public UIBehaviourComponent {
public:
    // ---- designer data
    std::vector<engine::Ref<engine::InputField>> _inputFields;
    engine::Ref<engine::Node> _formContent;
    float _scrollDuration = 0.25f;
    float _scrollPadding = 40;

    // Where the form moves for the field: H / 2 - y - padding - s, with H the
    // form's height, y the field's top edge in the form's space (from its
    // pivot, up) and s the part of the form under the top unsafe area.
    float TargetFor(const engine::InputField& field) const;
    // Moves the form back to rest.
    void ReturnScroll();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnKeyboardStatusChanged(engine::InputField* field, bool shown);

    std::vector<std::unique_ptr<InputKeyboardScrollController>> _watchers;
    std::vector<engine::ScopedSubscription> _subscriptions;
    engine::Tween _movement;
};

}  // namespace trelvik
