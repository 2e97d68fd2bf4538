#pragma once

#include <cstdint>
#include <span>

namespace trelvik {

class StoredLong;
class StoredInt;

// "Show again after n days" decisions, against the server-synchronised UTC
// date (TimeUtility::GetServerTime). Dates are stored as 100-ns ticks since
// 0001-01-01 (TimeStamp::ToTicks); 0 means never shown.
struct CooldownUtility {
    // True when nothing was shown yet (ticks 0). False when something was
    // shown and there are no cooldowns. Otherwise true when the days from the
    // UTC date of the last showing to today's UTC date reach the cooldown at
    // position showCount - 1, clamped to the list (the last one repeats).
    static bool ShouldShow(std::int64_t lastShownTicks, int showCount, std::span<const int> cooldownDays);

    // Today's UTC date (midnight) as ticks: the value a showing is recorded with.
    static std::int64_t TodayUtcTicks();

    // Records a showing: today's UTC date (midnight, as ticks) into
    // `lastShown` and one more into `showCount`.
    static void MarkShown(StoredLong& lastShown, StoredInt& showCount);
};

}  // namespace trelvik
