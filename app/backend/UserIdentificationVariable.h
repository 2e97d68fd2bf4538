#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace trelvik {

// The tracking permission the platform reports for the advertising id.
enum class IDFATrackingStatus : std::int32_t {
    notDetermined = 0,
    restricted = 1,
    denied = 2,
    authorized = 3,
};

// One identifier of the user: its value and its entry in the preference
// store, where both the key (the variable's name) and the value are written
// through the storage cipher, so the store holds no readable identifier.
class UserIdentificationVariable {
public:
    virtual ~UserIdentificationVariable() = default;

    virtual std::string VariableName() const = 0;
    // What the device tells now; none when it tells nothing.
    virtual std::optional<std::string> GetCurrentValue() const = 0;

    // The value held; none (or empty) when unknown.
    std::optional<std::string> Value;

    // The current value when it is not empty; else the stored value when it
    // is not empty; else none.
    virtual std::optional<std::string> GetValue() const;
    // Value = GetValue().
    void Load();
    // Writes the preference entry when the value is not empty. Nothing is
    // written under an empty name or before the storage cipher exists.
    void Save() const;

    // The value, or "" when none.
    std::string Text() const { return Value.value_or(std::string()); }
    bool HasValue() const { return Value && !Value->empty(); }

protected:
    // The stored value, none when nothing (or nothing readable) is stored.
    std::optional<std::string> ReadStored() const;
};

// The advertising id ("IDFA"); known only while tracking is authorised.
class IDFAVariable : public UserIdentificationVariable {
public:
    std::string VariableName() const override { return "IDFA"; }
    std::optional<std::string> GetCurrentValue() const override;
    // Without the tracking permission there is no advertising id: neither the
    // device's nor one stored while it was given.
    std::optional<std::string> GetValue() const override;

    IDFATrackingStatus trackingStatus = IDFATrackingStatus::notDetermined;
};

// The device id ("IDFV").
class IDFVVariable : public UserIdentificationVariable {
public:
    std::string VariableName() const override { return "IDFV"; }
    std::optional<std::string> GetCurrentValue() const override;
};

// The service's user id of one environment ("trelvik_user_id_" + the
// environment key): it only comes from storage or from the backend.
class TrelvikUserIdVariable : public UserIdentificationVariable {
public:
    explicit TrelvikUserIdVariable(std::string variableName = {}) : _variableName(std::move(variableName)) {}

    std::string VariableName() const override { return _variableName; }
    std::optional<std::string> GetCurrentValue() const override { return std::nullopt; }

    // Holds the backend's id. When another non-empty id was held, the change
    // is reported as a non-fatal error first (with the advertising and device
    // ids given); the new id is held in any case.
    void SetTrelvikUserId(const std::string& value, const std::optional<std::string>& idfa,
                          const std::optional<std::string>& idfv);

private:
    std::string _variableName;
};

}  // namespace trelvik
