#pragma once

#include <string>

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/core/utils/TimeUtility.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace trelvik {

// A countdown to a moment, against the server's time, refreshed every
// second. Short form: "<prefix>02d 03h 04m", or "<prefix>30s" in the last
// minute; long form: "<prefix>DD:HH:MM:SS". Once the moment has passed the
// last text stays.
class UI_TimeDisplay : public ComplexComponent {
public:
    static constexpr double kRefreshInterval = 1.0;

    // ---- designer data
    // The localisation key of the prefix; empty: none.
    std::string _key;
    engine::Ref<engine::Text> _timeText;

    // Starts counting down to the moment (UTC), replacing an earlier countdown.
    void InitializeCountdown(TimeUtility::TimePoint endTimestamp, bool isShortVariant);
    void RefreshTime();

    // The text for the time left (not negative) after the prefix.
    static std::string Format(const std::string& prefix, TimeUtility::Duration remaining, bool isShortVariant);

protected:
    void Awake() override;

private:
    engine::Routine RefreshEverySecond();

    TimeUtility::TimePoint _endTimestamp{};
    engine::RoutineHandle _refreshHandle{};
    bool _isShortVariant = false;
};

}  // namespace trelvik
