#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/ui/behaviours/IUIBehaviourComponent.h"
#include "app/ui/elements/TextElement.h"
#include "app/ui/localization/LocalizationActivation.h"
#include "engine/scene/Ref.h"

namespace trelvik {

// A text element that shows a translation: a view of its screen, applied
// when the screen opens (see LocalizationActivation for when) and again on
// every change of language while the screen is open.
class LocalizedTextBase : public TextElement, public IUIBehaviourComponent {
public:
    UIBehaviour* GetUIBehaviour() const override { return _uiBehaviour.Get(); }
    void SetUIBehaviour(UIBehaviour* behaviour) override;
    void Activate() override;
    void Deactivate() override;
    virtual void ApplyLocalization() = 0;

    // The keys a designer can choose from ("NOT SET" first).
    std::vector<std::string> GetKeys() const;

    // `templateText` formatted with `args`; on a malformed template or a
    // missing argument, the template as it stands, with the reason logged as
    // an error naming the key.
    static std::string FormatOrTemplate(std::string_view key, const std::string& templateText,
                                        const std::vector<std::string>& args);

protected:
    // Remembers the language now applied.
    void LocalizationApplied() { _localization.LocalizationApplied(); }

    LocalizationActivation _localization;

private:
    engine::Ref<UIBehaviour> _uiBehaviour;
};

}  // namespace trelvik
