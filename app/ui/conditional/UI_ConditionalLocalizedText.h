#pragma once

#include <string>

#include "app/ui/conditional/UI_BaseConditionalUI.h"
#include "app/ui/localization/LocalizedText.h"
#include "engine/events/Event.h"

namespace trelvik {

// Gives the localized text on its object another key while all its
// conditions are met (otherwise the text keeps the key it has). Met before
// the string table is loaded, the key is given once the table is ready.
class UI_ConditionalLocalizedText : public UI_BaseConditionalUI<LocalizedText> {
public:
    // ---- designer data
    std::string _keyWhenConditionMet;

    void UpdateView() override;
    bool IsSubscribed() const { return _isSubscribed; }

protected:
    void OnDestroy() override;

private:
    void ApplyKey();

    bool _isSubscribed = false;
    engine::ScopedSubscription _localizationInitialized;
};

}  // namespace trelvik
