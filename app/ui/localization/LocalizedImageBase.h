#pragma once

#include <string>

#include "app/ui/behaviours/IUIBehaviourComponent.h"
#include "app/ui/elements/ComponentGetter.h"
#include "app/ui/localization/LocalizationActivation.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace trelvik {

// An image on the element's own object that shows a picture chosen by the
// language: a view of its screen, applied as the localized texts are (see
// LocalizationActivation).
class LocalizedImageBase : public ComponentGetter<engine::Image>, public IUIBehaviourComponent {
public:
    UIBehaviour* GetUIBehaviour() const override { return _uiBehaviour.Get(); }
    void SetUIBehaviour(UIBehaviour* behaviour) override;
    void Activate() override;
    void Deactivate() override;
    virtual void ApplyLocalization() = 0;

    // Shows the picture of that name.
    void SetImage(std::string name);

protected:
    void LocalizationApplied() { _localization.LocalizationApplied(); }

    LocalizationActivation _localization;

private:
    engine::Ref<UIBehaviour> _uiBehaviour;
};

}  // namespace trelvik
