#pragma once

#include <chrono>
#include <string>

#include "app/ui/localization/LocalizedTextBase.h"

namespace trelvik {

// A date (the UTC day of `_dateTime`) written with `format` in the culture of
// the current language.
class LocalizedDate : public LocalizedTextBase {
public:
    // ---- designer data
    std::string format = "d MMMM yyyy";

    const std::chrono::sys_seconds& DateTime() const { return _dateTime; }
    // A different date applies at once; the same date does nothing.
    void SetDateTime(std::chrono::sys_seconds dateTime);
    void ApplyLocalization() override;

private:
    std::chrono::sys_seconds _dateTime{};
};

}  // namespace trelvik
