#pragma once

#include <string>

#include "app/ui/localization/ConditionalLocalizationKey.h"
#include "app/ui/localization/LocalizedTextBase.h"

namespace trelvik {

// Shows the translation of its active key in its text case, once the store
// and the string table are ready. With condition overrides, the key follows
// the conditions (set up when the object is created, let go when destroyed).
class LocalizedText : public LocalizedTextBase, public ConditionalLocalizationKey {
public:
    // A different key applies at once; the same key does nothing.
    void SetLocalizationKey(std::string key);
    void ApplyLocalization() override;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace trelvik
