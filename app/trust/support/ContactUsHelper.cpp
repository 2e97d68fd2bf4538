#include "app/trust/support/ContactUsHelper.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "app/backend/UserIdentificationSystem.h"
#include "app/cashout/CashoutController.h"
#include "app/core/ApplicationInfo.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/StringExtensions.h"
#include "app/core/utils/SupportedLanguage.h"
#include "app/core/utils/TimeUtility.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/scene/World.h"
#include "engine/ui/Screen.h"

namespace trelvik {

namespace {

std::string Trimmed(float value) {
    std::string text = std::to_string(value);
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    return text;
}

// "{0:N2}" in the invariant culture: thousands grouped by ",", two decimals.
std::string GroupedTwoDecimals(double value) {
    const long long cents = std::llround(std::fabs(value) * 100.0);
    std::string whole = std::to_string(cents / 100);
    for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(static_cast<std::size_t>(i), ",");
    char decimals[4];
    std::snprintf(decimals, sizeof decimals, "%02lld", cents % 100);
    return (value < 0 && cents != 0 ? "-" : "") + whole + "." + decimals;
}

engine::DeviceData Device() { return engine::PlatformBridge::Instance().GetDeviceData(); }

StorageSystem* Storage() { return StorageSystem::Instance(); }

}  // namespace

std::string ContactUsHelper::GetCashoutAmountPriority() {
    auto* controller = CashoutController::Instance();
    return GetCashoutAmountPriority(controller ? controller->GetTotalCashedOut() : 0.0);
}

std::string ContactUsHelper::GetCashoutAmountPriority(double totalCashedOut) {
    const long long cents = CashoutController::ToCents(totalCashedOut);
    if (cents >= 200) return "very_high";
    if (cents >= 100) return "high";
    if (cents >= 50) return "medium";
    return "low";
}

std::string ContactUsHelper::GetCashoutNumberPriority() {
    int successful = 0;
    if (auto* storage = Storage())
        for (const auto& payout : storage->storedPayouts.Value().payouts)
            if (payout.status == "success") ++successful;
    return GetCashoutNumberPriority(successful);
}

std::string ContactUsHelper::GetCashoutNumberPriority(int successfulPayouts) {
    if (successfulPayouts >= 10) return "very_high";
    if (successfulPayouts >= 5) return "high";
    if (successfulPayouts >= 2) return "medium";
    return "low";
}

std::string ContactUsHelper::GetTenurePriority() {
    auto* storage = Storage();
    return GetTenurePriority(storage ? storage->storedRetentionDays.Value() : 0);
}

std::string ContactUsHelper::GetTenurePriority(int retentionDays) {
    if (retentionDays >= 30) return "very_high";
    if (retentionDays >= 7) return "high";
    if (retentionDays >= 2) return "medium";
    return "low";
}

std::optional<std::string> ContactUsHelper::GetBanStatus() {
    auto* server = Server::Instance();
    return GetBanStatus(server ? server->Status : UserStatus::Unknown);
}

std::optional<std::string> ContactUsHelper::GetBanStatus(UserStatus status) {
    switch (status) {
        case UserStatus::Trelvik: return "not_banned";
        case UserStatus::Restricted: return "restricted";
        case UserStatus::Banned: return "banned";
        case UserStatus::AdFallback: return "ad_fallback";
        case UserStatus::Unknown: break;
    }
    return std::nullopt;
}

std::optional<std::string> ContactUsHelper::GetFaceTecLink() { return GetFaceTecLink(AdvertisingId()); }

std::optional<std::string> ContactUsHelper::GetFaceTecLink(const std::optional<std::string>& advertisingId) {
    if (!advertisingId || advertisingId->empty()) return std::nullopt;
    std::string host = faceTecDashboardHost;
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + "/session-details?path=%2Fenrollment-3d&externalDatabaseRefID=" + *advertisingId;
}

std::optional<std::string> ContactUsHelper::GetFirstOpen() {
    auto* storage = Storage();
    return GetFirstOpen(storage ? storage->storedFirstOpen.Value() : std::string());
}

std::optional<std::string> ContactUsHelper::GetFirstOpen(const std::string& storedFirstOpen) {
    if (storedFirstOpen.empty()) return std::nullopt;
    TimeUtility::TimePoint time;
    if (!TimeUtility::TryParseUtcTimestamp(storedFirstOpen, time)) return std::nullopt;
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return std::string(text);
}

std::string ContactUsHelper::ScreenText() {
    auto* world = engine::World::Current();
    float width = engine::Screen::kDefaultWidth;
    float height = engine::Screen::kDefaultHeight;
    if (world) {
        width = engine::Screen::Of(*world).Width();
        height = engine::Screen::Of(*world).Height();
    }
    return Trimmed(height) + " x " + Trimmed(width) + " @" + Trimmed(Device().screenDpi) + " dpi";
}

std::string ContactUsHelper::ProcessorText() {
    const auto device = Device();
    return device.processorType + " x " + std::to_string(device.processorCount);
}

std::string ContactUsHelper::MemoryText() { return GroupedTwoDecimals(Device().systemMemorySize / 1024.0) + "GB"; }

std::string ContactUsHelper::GraphicsText() {
    const auto device = Device();
    return device.graphicsDeviceVersion + " @" + std::to_string(device.graphicsShaderLevel);
}

std::string ContactUsHelper::LanguageName() {
    auto* storage = Storage();
    const SupportedLanguage language =
        storage ? storage->storedCurrentLanguage.Value() : LocalizationSystem::GetSystemLanguage();
    return std::string(SupportedLanguages::Name(language));
}

std::optional<std::string> ContactUsHelper::AdvertisingId() {
    auto* ids = UserIdentificationSystem::Instance();
    if (!ids || !ids->IDFA.HasValue()) return std::nullopt;
    return ids->IDFAText();
}

std::string ContactUsHelper::DeviceId() {
    auto* ids = UserIdentificationSystem::Instance();
    return ids ? ids->IDFVText() : std::string();
}

std::string ContactUsHelper::UserId() {
    auto* ids = UserIdentificationSystem::Instance();
    return ids ? ids->TrelvikUserIdText() : std::string();
}

std::string ContactUsHelper::GetClientDebugInfo() {
    const auto device = Device();
    std::string block;
    auto line = [&block](const std::string& name, const std::string& value) { block += name + value + "\n"; };
    line("App: ", GetAppValue());
    line("Location: ", location);
    line("Language: ", LanguageName());
    line("Version: ", ApplicationInfo::Version());
    line("Device: ", device.model);
    line("Resolution: ", ScreenText());
    line("OS: ", device.operatingSystem);
    line("Cpu type x cores: ", ProcessorText());
    line("RAM: ", MemoryText());
    line("GPU @ shader level: ", GraphicsText());
    line("DeviceId: ", device.deviceUniqueIdentifier);
    line("IDFA: ", AdvertisingId().value_or(std::string()));
    line("IDFV: ", DeviceId());
    line("TrelvikUserId: ", UserId());
    line("CashoutAmountPriority: ", GetCashoutAmountPriority());
    line("CashoutNumberPriority: ", GetCashoutNumberPriority());
    line("TenurePriority: ", GetTenurePriority());
    if (auto link = GetFaceTecLink()) line("FaceTecLink: ", *link);
    if (auto ban = GetBanStatus()) line("BanStatus: ", *ban);
    if (auto firstOpen = GetFirstOpen()) line("FirstOpen: ", *firstOpen);
    return block;
}

void ContactUsHelper::SendEmail() {
    std::string body = "\n" + LocalizationSystem::Localize("contact_us_info_1") + "\n";
    body += std::string(9, '\n');
    body += LocalizationSystem::Localize("contact_us_info_2") + "\n";
    body += std::string(kSeparator) + "\n" + GetClientDebugInfo() + kSeparator;
    OpenEmail(body);
}

void ContactUsHelper::SendEmail(const std::string& subject, const std::string& message, const std::string& reason) {
    std::string body = subject + "\n\n" + message + "\n";
    body += std::string(6, '\n');
    body += LocalizationSystem::Localize("contact_us_info_2") + "\n";
    body += std::string(kSeparator) + "\n" + GetClientDebugInfo() + "Reason: " + reason + "\n" + kSeparator;
    OpenEmail(body);
}

void ContactUsHelper::OpenEmail(const std::string& body) {
    auto mailto = BuildMailto(ContactAddress(), LocalizationSystem::Localize("contact_us_subject"), body);
    if (!mailto) {
        TrelvikLogger::Log([] { return std::string("The support e-mail address is not valid; no e-mail is opened"); },
                           LogSeverity::Error);
        return;
    }
    engine::PlatformBridge::Instance().OpenUrl(*mailto);
}

std::string ContactUsHelper::ContactAddress() {
    auto* config = TR_RemoteConfigSystem::Instance();
    return config ? config->contact_us_email.value : std::string(TR_RemoteConfigSystem::kDefaultContactUsEmail);
}

bool ContactUsHelper::IsValidContactAddress(const std::string& address) {
    if (std::count(address.begin(), address.end(), '@') != 1) return false;
    if (address.front() == '@' || address.back() == '@') return false;
    for (unsigned char c : address) {
        if (c == '?' || c == '&' || c == '#' || c == '%' || std::isspace(c) || std::iscntrl(c)) return false;
    }
    return true;
}

std::optional<std::string> ContactUsHelper::BuildMailto(const std::string& address, const std::string& subject,
                                                        const std::string& body) {
    if (!IsValidContactAddress(address)) return std::nullopt;
    return "mailto:" + address + "?subject=" + StringExtensions::PercentEncode(subject) + "&body=" + StringExtensions::PercentEncode(body);
}

}  // namespace trelvik
