/*
 * Decides by whole UTC days whether something may be shown again, and records each showing in two
 * stored items that the caller passes in.
 */
#include "app/core/utils/CooldownUtility.h"

#include <algorithm>
#include <limits>

#include "app/core/storage/StoredItems.h"
#include "app/core/utils/TimeStamp.h"
#include "app/core/utils/TimeUtility.h"

namespace trelvik {

namespace {

// The day number of a tick count (floor, so corrupt negative values stay ordered).
std::int64_t DayOf(std::int64_t ticks) {
    // Division rounds toward zero, so -1 tick would land on day 0; the remainder test moves it to
    // day -1.
    std::int64_t day = ticks / TimeStamp::TicksPerDay;
    return ticks % TimeStamp::TicksPerDay < 0 ? day - 1 : day;
}

}  // namespace

bool CooldownUtility::ShouldShow(std::int64_t lastShownTicks, int showCount,
                                 std::span<const int> cooldownDays) {
    if (lastShownTicks == 0) {
        return true;
    }
    if (cooldownDays.empty()) {
        return false;
    }
    // The list is not empty here, so the clamp bounds are valid. With cooldowns {1, 3, 7}, a count
    // of 2 needs 3 days and a count of 9 needs 7.
    auto last = static_cast<std::int64_t>(cooldownDays.size()) - 1;
    auto index = std::clamp(static_cast<std::int64_t>(showCount) - 1, std::int64_t{0}, last);
    std::int64_t daysSince = DayOf(TodayUtcTicks()) - DayOf(lastShownTicks);
    return daysSince >= cooldownDays[static_cast<std::size_t>(index)];
}

std::int64_t CooldownUtility::TodayUtcTicks() {
    std::int64_t now = TimeStamp::ToTicks(TimeUtility::GetServerTime());
    return DayOf(now) * TimeStamp::TicksPerDay;
}

void CooldownUtility::MarkShown(StoredLong& lastShown, StoredInt& showCount) {
    lastShown.SetValue(TodayUtcTicks());
    // At the maximum the count stays put instead of overflowing.
    if (showCount.Value() < std::numeric_limits<std::int32_t>::max())
        showCount.SetValue(showCount.Value() + 1);
}

}  // namespace trelvik
