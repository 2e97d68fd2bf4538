#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/ui/forms/UI_DropdownInput.h"
#include "app/ui/localization/UI_LanguageInput.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace trelvik {

// The language picker's buttons: Save and Cancel show while the chosen
// language differs from the current one. Save makes the chosen language the
// current one (every open localized view re-translates); Cancel puts the
// picker back to the current language.
class UI_LanguageController : public ComplexComponent {
public:
    // ---- designer data
    engine::Ref<UI_LanguageInput> _languageInput;
    engine::Ref<UI_DropdownInput> _dropdownInput;
    engine::Ref<engine::Button> _saveButton;
    engine::Ref<engine::Button> _cancelButton;

    bool AreButtonsVisible() const { return _areButtonsVisible; }
    void Save();
    void Cancel();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLanguageChanged();
    // Changes the buttons only when their visibility changes.
    void SetButtonsVisible(bool visible);

    bool _areButtonsVisible = true;
    engine::ScopedSubscription _onValueChanged;
};

}  // namespace trelvik
