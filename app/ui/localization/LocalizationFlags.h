#pragma once

#include <map>
#include <string>

#include "app/core/utils/SupportedLanguage.h"

namespace trelvik {

// The flag picture of each language the picker offers (a designer asset).
struct LocalizationFlags {
    std::map<SupportedLanguage, std::string> flags;

    // The picture of the language; "" when it has none.
    std::string FlagFor(SupportedLanguage language) const {
        auto found = flags.find(language);
        return found == flags.end() ? std::string() : found->second;
    }
};

}  // namespace trelvik
