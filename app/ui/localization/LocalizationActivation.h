#pragma once

#include <functional>

#include "app/core/utils/SupportedLanguage.h"
#include "engine/events/Event.h"

namespace trelvik {

// What a localized component keeps between its activations, and how it
// follows the language while active.
//
// Activate applies at once on the first activation, and on a later one only
// when the language changed in between. Before the storage system and the
// string table are both ready it applies nothing and waits for them instead
// (so a raw key is never shown), then applies once. While active, every
// change of "storedCurrentLanguage" applies again. Deactivate drops every
// subscription. Held by value in its component; `apply` runs on the main
// thread only while the component lives.
class LocalizationActivation {
public:
    using Apply = std::function<void()>;

    LocalizationActivation() = default;
    LocalizationActivation(const LocalizationActivation&) = delete;
    LocalizationActivation& operator=(const LocalizationActivation&) = delete;

    void Activate(Apply apply);
    void Deactivate();

    // Remembers the current language as the one last applied.
    void LocalizationApplied() { _lastLanguageApplied = CurrentLanguage(); }

    bool IsSubscribed() const { return _subscribed; }
    bool IsApplied() const { return _isApplied; }
    SupportedLanguage LastLanguageApplied() const { return _lastLanguageApplied; }

    // The storage system and the string table are both initialised.
    static bool IsReady();
    // The stored current language; English while there is no storage system.
    static SupportedLanguage CurrentLanguage();

private:
    void WaitUntilReady(const Apply& apply);
    void StopWaiting();

    bool _subscribed = false;
    SupportedLanguage _lastLanguageApplied = SupportedLanguage::Unknown;
    bool _isApplied = false;
    engine::ScopedSubscription _storageInitialized;
    engine::ScopedSubscription _localizationInitialized;
    engine::ScopedSubscription _languageChanged;
};

}  // namespace trelvik
