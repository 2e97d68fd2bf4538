#include "app/core/storage/StorageSystem.h"

#include <stdexcept>

#include "app/core/startup/StartupLog.h"
#include "app/core/storage/StorageCipherSettings.h"
#include "app/core/storage/StoredValueText.h"

namespace trelvik {

namespace {
constexpr const char* kChannel = "Storage";
constexpr std::string_view kTermsAndConditionsStatus = "storedTermsAndConditionsStatus";
constexpr std::string_view kMainTutorialShown = "storedMainTutorialShown";
constexpr std::string_view kAppsflyerConversionData = "storedAppsflyerConversionData";
constexpr std::string_view kShouldCollectConsentNextTime = "storedShouldCollectConsentNextTime";
constexpr std::string_view kTriggeredFunnelEvents = "storedTriggeredFunnelEvents";

void ReportUnreadable(std::string_view id, std::exception_ptr error) {
    StartupLog::Exception(
        kChannel, "stored item " + std::string(id) + " could not be read; it takes its default", error);
}
}  // namespace

void StorageSystem::Initialize() {
    if (_isInitialized) return;
    auto material = GetWorld().GetAssets().LoadText(StorageCipherSettings::KeyMaterialAsset);
    if (material) {
        try {
            _encryptionHelper = std::make_unique<EncryptionHelper>(*material);
        } catch (...) {
            StartupLog::Exception(kChannel, "the storage cipher could not be built",
                                  std::current_exception());
        }
    } else {
        StartupLog::Write(kChannel, StartupLogSeverity::Error,
                          "the storage key material is missing; encrypted items stay in memory");
    }

    if (auto text = LoadEncryptedText(kTermsAndConditionsStatus)) {
        try {
            int value = StoredValueText::ParseInt(*text);
            if (value < 0 || value > 2) throw StoredValueFormatError("not a terms-and-conditions status");
            _termsAndConditionsStatus = static_cast<TermsAndConditionsStatus>(value);
        } catch (...) {
            _termsAndConditionsStatus = TermsAndConditionsStatus::Unkown;
            ReportUnreadable(kTermsAndConditionsStatus, std::current_exception());
        }
    } else {
        _termsAndConditionsStatus = TermsAndConditionsStatus::Unkown;
    }
    _mainTutorialShown = LoadBool(kMainTutorialShown, false);
    _appsflyerConversionData = LoadBool(kAppsflyerConversionData, false);
    _shouldCollectConsentNextTime = LoadBool(kShouldCollectConsentNextTime, false);

    // A plain item writes its default when nothing is stored.
    std::string plain = GetWorld().Prefs().GetString(kTriggeredFunnelEvents);
    if (plain.empty()) {
        SetTriggeredFunnelEvents(ListString{});
    } else {
        try {
            _triggeredFunnelEvents = nlohmann::json::parse(plain).get<ListString>();
        } catch (...) {
            ReportUnreadable(kTriggeredFunnelEvents, std::current_exception());
            SetTriggeredFunnelEvents(ListString{});
        }
    }

    _isInitialized = true;
    OnInitialized.Raise();
}

std::string StorageSystem::Encrypt(std::string_view plainText) const {
    if (!_encryptionHelper) throw std::logic_error("the storage cipher is not available");
    return _encryptionHelper->Encrypt(plainText);
}

std::string StorageSystem::Decrypt(std::string_view encrypted) const {
    if (!_encryptionHelper) throw std::logic_error("the storage cipher is not available");
    return _encryptionHelper->Decrypt(encrypted);
}

std::optional<std::string> StorageSystem::LoadEncryptedText(std::string_view id) {
    if (!_encryptionHelper) return std::nullopt;
    try {
        std::string stored = GetWorld().Prefs().GetString(Encrypt(id));
        if (stored.empty()) return std::nullopt;
        return Decrypt(stored);
    } catch (...) {
        ReportUnreadable(id, std::current_exception());
        return std::nullopt;
    }
}

void StorageSystem::SaveEncryptedText(std::string_view id, const std::string& text) {
    if (!_isInitialized || !_encryptionHelper) return;
    try {
        GetWorld().Prefs().SetString(Encrypt(id), Encrypt(text));
    } catch (...) {
        StartupLog::Exception(kChannel, "stored item " + std::string(id) + " could not be saved",
                              std::current_exception());
    }
}

bool StorageSystem::LoadBool(std::string_view id, bool defaultValue) {
    auto text = LoadEncryptedText(id);
    if (!text) return defaultValue;
    try {
        return StoredValueText::ParseBool(*text);
    } catch (...) {
        ReportUnreadable(id, std::current_exception());
        return defaultValue;
    }
}

void StorageSystem::SavePlain(std::string_view id, const std::string& text) {
    GetWorld().Prefs().SetString(id, text);
}

void StorageSystem::SetTermsAndConditionsStatus(TermsAndConditionsStatus status) {
    _termsAndConditionsStatus = status;
    SaveEncryptedText(kTermsAndConditionsStatus, StoredValueText::FormatInt(static_cast<int>(status)));
}

void StorageSystem::SetMainTutorialShown(bool shown) {
    _mainTutorialShown = shown;
    SaveEncryptedText(kMainTutorialShown, StoredValueText::FormatBool(shown));
}

void StorageSystem::SetAppsflyerConversionData(bool received) {
    _appsflyerConversionData = received;
    SaveEncryptedText(kAppsflyerConversionData, StoredValueText::FormatBool(received));
}

void StorageSystem::SetShouldCollectConsentNextTime(bool shouldCollect) {
    _shouldCollectConsentNextTime = shouldCollect;
    SaveEncryptedText(kShouldCollectConsentNextTime, StoredValueText::FormatBool(shouldCollect));
}

void StorageSystem::SetTriggeredFunnelEvents(ListString steps) {
    _triggeredFunnelEvents = std::move(steps);
    SavePlain(kTriggeredFunnelEvents, nlohmann::json(_triggeredFunnelEvents).dump());
}

}  // namespace trelvik
