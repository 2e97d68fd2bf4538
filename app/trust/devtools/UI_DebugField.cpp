/*
 * Shows one identifier or stored value per debug line and copies it on a tap, with GetValue as the
 * one thing a subclass supplies. The base class calls it when the line is enabled and again on the
 * tap, so the clipboard gets the value of that moment, which may be newer than the text shown. A
 * missing system gives an empty string.
 */
#include "app/trust/devtools/UI_DebugField.h"

#include <nlohmann/json.hpp>

#include "app/backend/EnvironmentUtils.h"
#include "app/backend/UserIdentificationSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/ClipboardUtility.h"

namespace trelvik {

void UI_DebugField::OnEnable() {
    ButtonElement::OnEnable();
    if (_text) _text->text = GetValue();
}

void UI_DebugField::OnButtonClick() { ClipboardUtility::SetTextClipboard(GetValue()); }

std::string UI_IDFADebugField::GetValue() const {
    auto* ids = UserIdentificationSystem::Instance();
    return ids ? ids->IDFAText() : std::string();
}

std::string UI_IDFVDebugField::GetValue() const {
    auto* ids = UserIdentificationSystem::Instance();
    return ids ? ids->IDFVText() : std::string();
}

std::string UI_TrelvikUserIdDebugField::GetValue() const {
    auto* ids = UserIdentificationSystem::Instance();
    return ids ? ids->TrelvikUserIdText() : std::string();
}

std::string UI_AttributionDataDebugField::GetValue() const {
    auto* storage = StorageSystem::Instance();
    return storage ? nlohmann::json(storage->storedAttributionData.Value()).dump(4) : std::string();
}

std::string UI_PushNotificationsTokenDebugField::GetValue() const {
    auto* storage = StorageSystem::Instance();
    if (!storage) return {};
    const auto& tokens = storage->storedPushTokens.Value().dict;
    // Tokens are kept per environment key; a token stored for another environment is not shown
    // here.
    const auto it = tokens.find(EnvironmentUtils::EnvironmentKey());
    return it == tokens.end() ? std::string() : it->second;
}

}  // namespace trelvik
