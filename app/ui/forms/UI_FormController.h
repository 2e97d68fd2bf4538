#pragma once

#include <vector>

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "app/ui/forms/UI_InputController.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"

namespace trelvik {

// A form: its fields, whether every visible one has a value, and the
// validation of all of them at once.
class UI_FormController : public UIBehaviourComponent {
public:
    // ---- designer data
    std::vector<engine::Ref<UI_InputController>> _inputs;

    bool AllFieldsHaveValues() const { return _allFieldsHaveValues; }
    engine::Event<> OnAllFieldsHaveValuesChanged;

    std::vector<UI_InputController*> Inputs() const;

    // Validates every field, not stopping at the first failure (each failing
    // field shows its error); true only when all passed. Hidden fields are
    // validated too.
    bool Validate();

    void Activate() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Complete when every field whose object is active has a value.
    void Recompute();

    bool _allFieldsHaveValues = false;
    std::vector<engine::ScopedSubscription> _subscriptions;
};

}  // namespace trelvik
