#pragma once

#include <string>

#include "app/ui/localization/LocalizedTextBase.h"
#include "engine/events/Event.h"

namespace trelvik {

// A text of the consent screens that depends on the flow: the translation of
// `_gdprText` while the user gets the consent kit's flow, else of
// `_noGdprText`, in the letter case the string table has. Applied when its
// screen opens and after every balance answer while it is open.
class LocalizedTermsAndConditionsText : public LocalizedTextBase {
public:
    // ---- designer data (localisation keys)
    std::string _noGdprText;
    std::string _gdprText;

    void Activate() override;
    void Deactivate() override;
    void ApplyLocalization() override;

private:
    engine::ScopedSubscription _balanceUpdated;
};

}  // namespace trelvik
