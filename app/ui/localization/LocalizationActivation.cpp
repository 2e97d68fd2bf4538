#include "app/ui/localization/LocalizationActivation.h"

#include "app/core/localization/LocalizationSystem.h"
#include "app/core/storage/StorageSystem.h"

namespace trelvik {

bool LocalizationActivation::IsReady() {
    auto* storage = StorageSystem::Instance();
    auto* localization = LocalizationSystem::Instance();
    return storage && storage->IsInitialized() && localization && localization->IsInitialized();
}

SupportedLanguage LocalizationActivation::CurrentLanguage() {
    auto* storage = StorageSystem::Instance();
    return storage ? storage->storedCurrentLanguage.Value() : SupportedLanguage::English;
}

void LocalizationActivation::Activate(Apply apply) {
    if (!IsReady()) {
        WaitUntilReady(apply);
    } else if (_isApplied) {
        if (_lastLanguageApplied != CurrentLanguage()) apply();
    } else {
        _isApplied = true;
        apply();
    }
    if (auto* storage = StorageSystem::Instance()) {
        _languageChanged = storage->storedCurrentLanguage.OnValueChanged.SubscribeScoped([apply] {
            // Before both are ready the wait applies, once they are.
            if (IsReady()) apply();
        });
    }
}

void LocalizationActivation::Deactivate() {
    _languageChanged.Reset();
    if (_subscribed) StopWaiting();
}

void LocalizationActivation::WaitUntilReady(const Apply& apply) {
    if (_subscribed) return;
    auto onReady = [this, apply] {
        if (!IsReady()) return;
        StopWaiting();
        _isApplied = true;
        apply();
    };
    auto* storage = StorageSystem::Instance();
    auto* localization = LocalizationSystem::Instance();
    if (storage && !storage->IsInitialized()) _storageInitialized = storage->OnInitialized.SubscribeScoped(onReady);
    if (localization && !localization->IsInitialized())
        _localizationInitialized = localization->OnSystemInitialized.SubscribeScoped(onReady);
    _subscribed = true;
}

void LocalizationActivation::StopWaiting() {
    _storageInitialized.Reset();
    _localizationInitialized.Reset();
    _subscribed = false;
}

}  // namespace trelvik
