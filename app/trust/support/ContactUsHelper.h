#pragma once

#include <optional>
#include <string>

#include "app/backend/Server.h"
#include "app/ui/generic/ContactUsLocation.h"

namespace trelvik {

// The diagnostic values a support request carries (the ticket's custom
// fields and the e-mail's block) and the support e-mail itself.
class ContactUsHelper {
public:
    // Where the user came from; set by the contact buttons and the generic
    // screens, carried by the ticket and the e-mail.
    static inline std::string& location = ContactUsLocation::location;

    // ---- settings
    // The face-verification dashboard's address (scheme and host).
    static inline std::string faceTecDashboardHost = "https://dashboard.facetec.trelvik.example";
    // The product website's address (scheme and host).
    static inline std::string websiteHost = "https://www.trelvik.example";

    static constexpr const char* kAppValue = "Trelvik";
    // The line that frames the diagnostic block.
    static constexpr const char* kSeparator = "=============================";

    // Opens a new e-mail to support: the contact link's body.
    static void SendEmail();
    // The fallback after a failed ticket: the subject, the typed message and
    // the reason's key.
    static void SendEmail(const std::string& subject, const std::string& message, const std::string& reason);

    // The diagnostic block, every line ending with a line break.
    static std::string GetClientDebugInfo();

    static std::string GetAppValue() { return kAppValue; }
    // By the total cashed out, compared in whole cents.
    static std::string GetCashoutAmountPriority();
    static std::string GetCashoutAmountPriority(double totalCashedOut);
    // By the number of stored payouts with the status "success".
    static std::string GetCashoutNumberPriority();
    static std::string GetCashoutNumberPriority(int successfulPayouts);
    // By the days on which the app was opened.
    static std::string GetTenurePriority();
    static std::string GetTenurePriority(int retentionDays);
    // None for an unknown status.
    static std::optional<std::string> GetBanStatus();
    static std::optional<std::string> GetBanStatus(UserStatus status);
    // None without an advertising id.
    static std::optional<std::string> GetFaceTecLink();
    static std::optional<std::string> GetFaceTecLink(const std::optional<std::string>& advertisingId);
    // "yyyy-MM-dd" of the stored first open; none when empty or unreadable.
    static std::optional<std::string> GetFirstOpen();
    static std::optional<std::string> GetFirstOpen(const std::string& storedFirstOpen);

    // The device's lines as the ticket and the block show them.
    static std::string ScreenText();
    static std::string ProcessorText();
    // The memory in gigabytes with two decimals, invariant culture ("7.50GB").
    static std::string MemoryText();
    static std::string GraphicsText();
    static std::string LanguageName();
    // None when unknown.
    static std::optional<std::string> AdvertisingId();
    static std::string DeviceId();
    static std::string UserId();

    // One "@", nothing else of "?&#%", no white space: a "mailto:" of it
    // cannot add recipients or headers.
    static bool IsValidContactAddress(const std::string& address);
    // "mailto:" + address + "?subject=" + subject + "&body=" + body, both
    // percent-encoded (a space as "%20"); none for an invalid address.
    static std::optional<std::string> BuildMailto(const std::string& address, const std::string& subject,
                                                  const std::string& body);
    // The contact address of the remote configuration (its default without one).
    static std::string ContactAddress();

private:
    static void OpenEmail(const std::string& body);
};

}  // namespace trelvik
