/*
 * Shows the time left until an end moment and keeps it current with a repeating routine.
 * InitializeCountdown stores the moment and the form before it swaps the routine and draws. Each
 * tick works out the remaining time anew, so late ticks do not add up to an error.
 */
#include "app/ui/widgets/UI_TimeDisplay.h"

#include <chrono>
#include <cstdint>
#include <cstdio>

#include "app/core/localization/LocalizationSystem.h"

namespace trelvik {

namespace {

// At least two digits.
std::string D2(std::int64_t value) {
    // Fits the longest 64-bit value, 20 characters with its sign, and the terminator.
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(value));
    return buffer;
}

}  // namespace

void UI_TimeDisplay::Awake() {
    ComplexComponent::Awake();
    if (auto* text = _timeText.Get()) text->text.clear();
}

void UI_TimeDisplay::InitializeCountdown(TimeUtility::TimePoint endTimestamp, bool isShortVariant) {
    _endTimestamp = endTimestamp;
    _isShortVariant = isShortVariant;
    // Stopping the earlier routine first keeps repeated calls from leaving several refresh loops
    // running.
    StopRoutine(_refreshHandle);
    _refreshHandle = StartRoutine(RefreshEverySecond());
    // The routine waits a full interval before its first refresh, so the first text is drawn here.
    RefreshTime();
}

engine::Routine UI_TimeDisplay::RefreshEverySecond() {
    while (true) {
        co_await engine::WaitSeconds(kRefreshInterval);
        RefreshTime();
    }
}

void UI_TimeDisplay::RefreshTime() {
    const TimeUtility::Duration remaining = TimeExtensions::GetTimeRemaining(_endTimestamp);
    if (remaining < TimeUtility::Duration::zero()) return;
    const std::string prefix = _key.empty() ? std::string() : LocalizationSystem::Localize(_key) + " ";
    if (auto* text = _timeText.Get()) text->text = Format(prefix, remaining, _isShortVariant);
}

std::string UI_TimeDisplay::Format(const std::string& prefix, TimeUtility::Duration remaining, bool isShortVariant) {
    // Part seconds are cut off. 93784 s splits into 1 day, 2 h, 3 min and 4 s: "01:02:03:04" in
    // the long form, "01d 02h 03m" in the short one.
    const std::int64_t total = std::chrono::duration_cast<std::chrono::seconds>(remaining).count();
    const std::int64_t days = total / 86400;
    const std::int64_t hours = total / 3600 % 24;
    const std::int64_t minutes = total / 60 % 60;
    const std::int64_t seconds = total % 60;
    if (!isShortVariant) return prefix + D2(days) + ":" + D2(hours) + ":" + D2(minutes) + ":" + D2(seconds);
    if (total >= 60) return prefix + D2(days) + "d " + D2(hours) + "h " + D2(minutes) + "m";
    return prefix + D2(seconds) + "s";
}

}  // namespace trelvik
