#pragma once

#include <stdexcept>
#include <string>

#include "app/core/storage/UnencryptedStoredItem.h"
#include "app/core/utils/SupportedLanguage.h"

namespace trelvik {

// The chosen language, stored in the clear by its member name ("English").
class StoredSystemLanguage : public UnencryptedStoredItem<SupportedLanguage> {
public:
    using UnencryptedStoredItem::UnencryptedStoredItem;
    std::string GetString() const override { return std::string(SupportedLanguages::Name(_value)); }

protected:
    void LoadSerialized() override {
        auto parsed = SupportedLanguages::Parse(_serialized);
        if (!parsed) throw std::invalid_argument("not a SupportedLanguage name");
        SetValue(*parsed);
    }
};

}  // namespace trelvik
