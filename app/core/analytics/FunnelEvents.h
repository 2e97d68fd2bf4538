#pragma once

#include <string>

namespace trelvik {

// The steps of the user funnel, each logged once over the installation's life.
class FunnelEvents {
public:
    // Logs "funnel_event" with "step" unless the step was logged before. The
    // step is recorded as logged before consent decides whether it goes out.
    static void TryLogFunnelEvent(const std::string& step);
};

}  // namespace trelvik
