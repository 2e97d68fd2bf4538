#pragma once

#include "app/ui/behaviours/IUIBehaviourComponent.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/localization/LocalizationActivation.h"
#include "engine/scene/Ref.h"

namespace trelvik {

// An element (a text, an image) that shows what its localization gives: a
// view of its screen, applied when the screen opens (see
// LocalizationActivation for when) and again on every change of language
// while the screen is open.
template <typename TElement>
class LocalizedView : public TElement, public IUIBehaviourComponent {
public:
    UIBehaviour* GetUIBehaviour() const override { return _uiBehaviour.Get(); }
    void SetUIBehaviour(UIBehaviour* behaviour) override { _uiBehaviour = engine::RefTo(behaviour); }
    void Activate() override {
        _localization.Activate([this] { ApplyLocalization(); });
    }
    void Deactivate() override { _localization.Deactivate(); }
    virtual void ApplyLocalization() = 0;

protected:
    // Remembers the language now applied.
    void LocalizationApplied() { _localization.LocalizationApplied(); }

    LocalizationActivation _localization;

private:
    engine::Ref<UIBehaviour> _uiBehaviour;
};

}  // namespace trelvik
