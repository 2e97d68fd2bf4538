#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/lifecycle/Singleton.h"
#include "app/core/storage/EncryptionHelper.h"
#include "app/core/storage/records/ListString.h"
#include "app/trust/TermsAndConditionsStatus.h"
#include "engine/events/Event.h"

namespace trelvik {

// Owns the app-wide stored values and loads them at start-up. Encrypted items
// keep their key and value through the storage cipher and are written only
// once the system is initialised (before that they live in memory); plain items
// are written at once under their id. This holds the items the start-up
// sequence reads and writes.
class StorageSystem : public Singleton<StorageSystem> {
public:
    // Builds the cipher from the key-material asset and loads every item. An
    // item whose stored text cannot be decrypted or parsed takes its default,
    // is reported (by id, never by value) and the others load normally.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    engine::Event<> OnInitialized;

    // The storage cipher (Base64 out, Base64 in). Throws when the key material
    // is missing or the text does not fit the cipher.
    std::string Encrypt(std::string_view plainText) const;
    std::string Decrypt(std::string_view encrypted) const;

    // "storedTermsAndConditionsStatus".
    TermsAndConditionsStatus GetTermsAndConditionsStatus() const { return _termsAndConditionsStatus; }
    void SetTermsAndConditionsStatus(TermsAndConditionsStatus status);

    // "storedMainTutorialShown".
    bool MainTutorialShown() const { return _mainTutorialShown; }
    void SetMainTutorialShown(bool shown);

    // "storedAppsflyerConversionData": an attribution conversion answer was received.
    bool AppsflyerConversionData() const { return _appsflyerConversionData; }
    void SetAppsflyerConversionData(bool received);

    // "storedShouldCollectConsentNextTime".
    bool ShouldCollectConsentNextTime() const { return _shouldCollectConsentNextTime; }
    void SetShouldCollectConsentNextTime(bool shouldCollect);

    // "storedTriggeredFunnelEvents" (plain): the funnel steps already logged.
    const ListString& TriggeredFunnelEvents() const { return _triggeredFunnelEvents; }
    void SetTriggeredFunnelEvents(ListString steps);

private:
    std::optional<std::string> LoadEncryptedText(std::string_view id);
    void SaveEncryptedText(std::string_view id, const std::string& text);
    bool LoadBool(std::string_view id, bool defaultValue);
    void SavePlain(std::string_view id, const std::string& text);

    std::unique_ptr<EncryptionHelper> _encryptionHelper;
    bool _isInitialized = false;

    TermsAndConditionsStatus _termsAndConditionsStatus = TermsAndConditionsStatus::Unkown;
    bool _mainTutorialShown = false;
    bool _appsflyerConversionData = false;
    bool _shouldCollectConsentNextTime = false;
    ListString _triggeredFunnelEvents;
};

}  // namespace trelvik
