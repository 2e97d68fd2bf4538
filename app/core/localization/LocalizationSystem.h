#pragma once

#include <map>
#include <string>
#include <string_view>

#include "app/core/lifecycle/Singleton.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// Translates the app's texts from the string table "localization.json"
// (language to key to text).
class LocalizationSystem : public Singleton<LocalizationSystem> {
public:
    // Loads the string table; the start-up waits until it has finished. A
    // missing or unreadable table leaves every key untranslated and is reported.
    engine::Routine Initialize();
    bool IsInitialized() const { return _isInitialized; }

    // The English text of the key, or the key itself when the table has none.
    std::string Localize(std::string_view key) const;

private:
    std::map<std::string, std::string, std::less<>> _english;
    bool _isInitialized = false;
};

}  // namespace trelvik
