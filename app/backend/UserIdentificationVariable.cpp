#include "app/backend/UserIdentificationVariable.h"

#include <exception>

#include "app/core/logging/ChannelLoggers.h"
#include "app/core/storage/StorageBackend.h"
#include "app/core/utils/IDFAUtility.h"
#include "app/core/utils/IDFVUtility.h"
#include "kits/KitRegistry.h"

namespace trelvik {

namespace {
std::optional<std::string> NonEmpty(std::optional<std::string> value) {
    if (value && value->empty()) return std::nullopt;
    return value;
}
}  // namespace

std::optional<std::string> UserIdentificationVariable::GetValue() const {
    if (auto current = NonEmpty(GetCurrentValue())) return current;
    return ReadStored();
}

void UserIdentificationVariable::Load() {
    Value = GetValue();
}

std::optional<std::string> UserIdentificationVariable::ReadStored() const {
    const std::string name = VariableName();
    if (name.empty() || !storage::HasCipher()) return std::nullopt;
    try {
        const std::string stored = storage::ReadPref(storage::Encrypt(name));
        if (stored.empty()) return std::nullopt;
        return NonEmpty(storage::Decrypt(stored));
    } catch (const std::exception& e) {
        StorageLogger::Exception(e, LogSeverity::Error, "the stored identifier does not read");
        return std::nullopt;
    }
}

void UserIdentificationVariable::Save() const {
    const std::string name = VariableName();
    if (!HasValue() || name.empty() || !storage::HasCipher()) return;
    try {
        storage::WritePref(storage::Encrypt(name), storage::Encrypt(*Value));
    } catch (const std::exception& e) {
        StorageLogger::Exception(e, LogSeverity::Error, "the identifier could not be stored");
    }
}

std::optional<std::string> IDFAVariable::GetCurrentValue() const {
    if (trackingStatus != IDFATrackingStatus::authorized) return std::nullopt;
    return NonEmpty(IDFAUtility::GetIDFA());
}

std::optional<std::string> IDFAVariable::GetValue() const {
    if (trackingStatus != IDFATrackingStatus::authorized) return std::nullopt;
    return UserIdentificationVariable::GetValue();
}

std::optional<std::string> IDFVVariable::GetCurrentValue() const {
    try {
        return NonEmpty(IDFVUtility::GetIDFV());
    } catch (const std::exception& e) {
        TrelvikLogger::Exception(e, LogSeverity::Error, "the device id could not be read");
        return std::nullopt;
    }
}

void TrelvikUserIdVariable::SetTrelvikUserId(const std::string& value, const std::optional<std::string>& idfa,
                                             const std::optional<std::string>& idfv) {
    if (HasValue() && *Value != value) {
        const std::string message = "Different Trelvik user id received from the backend, old id: " + *Value +
                                    "; new id: " + value + "; idfa: " + idfa.value_or("null") +
                                    "; idfv: " + idfv.value_or("null");
        // The report carries identifiers: it goes to the crash-report service
        // only, and the channel gets the fact without them.
        kits::Registry::CrashReports()->RecordException(
            kits::NonFatalReport{"UserIdChangedException", message, {}});
        TrelvikLogger::Log([] { return std::string("Different Trelvik user id received from the backend"); },
                           LogSeverity::Warning);
    }
    Value = value;
}

}  // namespace trelvik
