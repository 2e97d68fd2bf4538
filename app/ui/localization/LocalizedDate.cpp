/*
 * Writes a stored moment as its UTC calendar day, in the current language's culture, whenever the
 * date changes or localization is applied.
 */
#include "app/ui/localization/LocalizedDate.h"

#include "app/ui/localization/LocalizedDateFormat.h"

namespace trelvik {

void LocalizedDate::SetDateTime(std::chrono::sys_seconds dateTime) {
    if (dateTime == _dateTime) return;
    _dateTime = dateTime;
    ApplyLocalization();
}

void LocalizedDate::ApplyLocalization() {
    LocalizationApplied();
    // floor rounds towards the past, so a moment before 1970 keeps its own day: 1969-12-31 23:00
    // gives 31 December 1969.
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(_dateTime)};
    SetText(LocalizedDateFormat::Format(day, format,
                                        LanguageUtils::GetCultureInfo(LocalizationActivation::CurrentLanguage())));
}

}  // namespace trelvik
